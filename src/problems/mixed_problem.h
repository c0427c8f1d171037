#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "problems/draw_source.h"
#include "problems/fraction.h"
#include "problems/problem_settings.h"
#include "problems/reply_reader.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// One inclusive range of values an operand part is drawn from.
struct DrawRange {
    std::int32_t low;
    std::int32_t high;
};

// One addition or subtraction of two fractions, with everything needed to
// show it and to judge a reply. generate() redraws it in place, five draws
// each time.
//
// Ranges must keep every denominator at 1 or more, with each high bound at
// or above its low bound; with the drill's ranges (all 1 to 10) every text
// fits its buffer and no arithmetic comes near the 32-bit limits.
class MixedProblem {
public:
    static constexpr std::size_t kProblemTextSize = 40;
    static constexpr std::size_t kAnswerTextSize = 20;

    // Numerator ranges of both operands come first, then denominator ranges.
    // Draws the first problem at once.
    MixedProblem(DrawSource& source, DrawRange firstNumerator, DrawRange secondNumerator,
                 DrawRange firstDenominator, DrawRange secondDenominator);
    // Every numerator and denominator from the settings' range, and only
    // the operations they allow. The draws are the same five per problem:
    // an operation that is not allowed gives way to the one that is, and a
    // difference that would be below zero when none may be has its
    // operands swapped.
    MixedProblem(DrawSource& source, const ProblemSettings& settings);

    void generate();
    // Makes this the given problem (operands in lowest terms with positive
    // denominators, as generate leaves them), with no draws.
    void set(Fraction first, char sign, Fraction second);

    // True when the line states the answer as a mixed number in lowest terms
    // with a proper fraction part, in one of the forms readReply accepts.
    bool checkReply(std::string_view line) const;
    // The same for a reply already read.
    bool isAnswer(const MixedReply& reply) const;

    // Both operands with the operator between them, as shown: "3/4  +  7/8".
    std::string_view problemText() const { return problemText_.data(); }
    std::string_view answerText() const { return answerText_.data(); }

    Fraction first() const { return first_; }
    Fraction second() const { return second_; }
    Fraction answer() const { return answer_; }
    char operatorSign() const { return operator_; }

private:
    std::int32_t drawFrom(DrawRange range);
    // Writes the texts and works out the answer from the operands.
    void complete();
    void writeProblemText();
    void writeAnswerText();

    std::array<char, kProblemTextSize> problemText_{};
    std::array<char, kAnswerTextSize> answerText_{};
    Fraction first_;
    Fraction second_;
    Fraction answer_;
    char operator_ = '+';
    DrawRange firstNumeratorRange_;
    DrawRange firstDenominatorRange_;
    DrawRange secondNumeratorRange_;
    DrawRange secondDenominatorRange_;
    Operations operations_ = Operations::kBoth;
    bool noNegative_ = false;
    DrawSource& source_;
};

// What a problem exercises: like or unlike denominators where both numbers
// have a fraction part (7/8 + 1 trains adding a whole number, not finding a
// common denominator), and borrowing, carrying, a negative result, a
// whole-number operand or result where it has them. Never kLowestTerms,
// which every answer exercises. The same for a problem given by its
// operands, in lowest terms with positive parts (as a log holds them).
SkillSet skillsOf(const MixedProblem& problem);
SkillSet skillsOf(Fraction first, char sign, Fraction second);

// Whether a difference needs a whole borrowed: its first number's fraction
// part is the smaller (or it has none). Operands above zero.
bool needsRegrouping(const MixedProblem& problem);
bool needsRegrouping(Fraction first, char sign, Fraction second);
// Whether it can be worked by borrowing: it needs a whole borrowed, and the
// first number's whole part is the larger, so there is one to borrow.
bool canShowBorrow(const MixedProblem& problem);
bool canShowBorrow(Fraction first, char sign, Fraction second);

}  // namespace mixdrill
