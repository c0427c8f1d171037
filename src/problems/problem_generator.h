#pragma once

#include <cstdint>

#include "problems/draw_source.h"
#include "problems/problem.h"
#include "problems/problem_settings.h"

namespace mixdrill {

// One inclusive range of values an operand part is drawn from.
struct DrawRange {
    std::int32_t low;
    std::int32_t high;
};

// Draws problems, five draws each: both operands' numerators and
// denominators, then the operation. Each operand is brought to lowest terms.
//
// Ranges must keep every denominator at 1 or more, with each high bound at
// or above its low bound; with the drill's ranges (all 1 to 10) no
// arithmetic on a problem comes near the 32-bit limits.
class ProblemGenerator {
public:
    // Numerator ranges of both operands come first, then denominator ranges.
    ProblemGenerator(DrawSource& source, DrawRange firstNumerator, DrawRange secondNumerator,
                     DrawRange firstDenominator, DrawRange secondDenominator);
    // Every numerator and denominator from the settings' range, and only
    // the operations they allow. The draws are the same five per problem:
    // an operation that is not allowed gives way to the one that is, and a
    // difference that would be below zero when none may be has its
    // operands swapped.
    ProblemGenerator(DrawSource& source, const ProblemSettings& settings);

    Problem next();

private:
    std::int32_t drawFrom(DrawRange range);

    DrawRange firstNumeratorRange_;
    DrawRange firstDenominatorRange_;
    DrawRange secondNumeratorRange_;
    DrawRange secondDenominatorRange_;
    Operations operations_ = Operations::kBoth;
    bool noNegative_ = false;
    DrawSource& source_;
};

}  // namespace mixdrill
