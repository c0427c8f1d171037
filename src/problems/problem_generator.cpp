/*
 * Turns draws from the source into problems, with both constructors feeding the same next(). The
 * source is held by reference, so it must outlive the generator, and each call to next() moves it
 * on.
 */
#include "problems/problem_generator.h"

#include <utility>

namespace mixdrill {

ProblemGenerator::ProblemGenerator(DrawSource& source, DrawRange firstNumerator,
                                   DrawRange secondNumerator, DrawRange firstDenominator,
                                   DrawRange secondDenominator)
    : firstNumeratorRange_(firstNumerator),
      firstDenominatorRange_(firstDenominator),
      secondNumeratorRange_(secondNumerator),
      secondDenominatorRange_(secondDenominator),
      source_(source) {}

// The settings' seed is not read here; seeding the source is left to the caller.
ProblemGenerator::ProblemGenerator(DrawSource& source, const ProblemSettings& settings)
    : firstNumeratorRange_{settings.low, settings.high},
      firstDenominatorRange_{settings.low, settings.high},
      secondNumeratorRange_{settings.low, settings.high},
      secondDenominatorRange_{settings.low, settings.high},
      operations_(settings.operations),
      noNegative_(settings.noNegative),
      source_(source) {}

std::int32_t ProblemGenerator::drawFrom(DrawRange range) {
    // With 1 to 10, a draw of 27 gives 1 + 27 % 10 = 8.
    return range.low + source_.draw() % (range.high - range.low + 1);
}

Problem ProblemGenerator::next() {
    Problem problem;
    // Separate statements fix the order of the draws, so a seed replays the same problems.
    problem.first.numerator = drawFrom(firstNumeratorRange_);
    problem.first.denominator = drawFrom(firstDenominatorRange_);
    problem.second.numerator = drawFrom(secondNumeratorRange_);
    problem.second.denominator = drawFrom(secondDenominatorRange_);
    // Drawn even when the settings then override it, to keep five draws a problem.
    problem.operation = source_.draw() % 2 == 1 ? Operation::kAdd : Operation::kSubtract;
    if (operations_ != Operations::kBoth) {
        problem.operation =
            operations_ == Operations::kAddOnly ? Operation::kAdd : Operation::kSubtract;
    }

    problem.first = reduced(problem.first);
    problem.second = reduced(problem.second);
    // 1/2 - 3/4 becomes 3/4 - 1/2; equal operands stay and give zero.
    if (noNegative_ && problem.operation == Operation::kSubtract &&
        isLess(problem.first, problem.second)) {
        std::swap(problem.first, problem.second);
    }
    return problem;
}

}  // namespace mixdrill
