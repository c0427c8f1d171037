/*
 * Works out the numbers behind a problem's steps and gathers them in one Working. methodOf picks
 * the method, and workingOf runs the helper for it, which fills the Working in place. The order is
 * fixed: the two fractions are set before they are rewritten over the common denominator, the
 * result is taken from the rewritten ones, and the reduction comes last.
 */
#include "problems/working.h"

#include <numeric>

namespace mixdrill {
namespace {

// For 4/6 the divisor is 2 and the reduced result 2/3. std::gcd works on absolute values, so a
// negative result still has a positive divisor.
void reduceResult(Working& working) {
    working.divisor = std::gcd(working.result.numerator, working.result.denominator);
    working.reducedResult = reduced(working.result);
}

void rewriteOverCommon(Working& working) {
    working.commonDenominator =
        commonMultiple(working.first.denominator, working.second.denominator);
    working.alreadyCommon = working.first.denominator == working.second.denominator;
    working.firstOver = over(working.first, working.commonDenominator);
    working.secondOver = over(working.second, working.commonDenominator);
}

void workThroughFractions(Working& working) {
    working.first = working.problem.first;
    working.second = working.problem.second;
    rewriteOverCommon(working);
    working.result = {combined(working.firstOver.numerator, working.problem.operation,
                               working.secondOver.numerator),
                      working.commonDenominator};
}

void workByBorrowing(Working& working) {
    const MixedParts first = mixedParts(working.problem.first);
    const MixedParts second = mixedParts(working.problem.second);
    working.firstWhole = first.whole;
    working.secondWhole = second.whole;
    working.second = second.fraction;
    // A whole first number takes the second's bottom number as it is.
    working.first =
        first.fraction.numerator == 0 ? Fraction{0, second.fraction.denominator} : first.fraction;
    // For 8 - 2/3 the first part is 0/3 by now, so the common denominator is 3 and neither part
    // changes.
    rewriteOverCommon(working);
    if (first.fraction.numerator == 0) {
        working.alreadyCommon = true;
    }
    const std::int64_t common = working.commonDenominator;
    working.wholeAfterBorrow = first.whole - 1;
    // The borrowed 1 is common/common, so 3 1/4 becomes 2 and 5/4.
    working.partAfterBorrow = {working.firstOver.numerator + common, common};
    working.resultWhole = working.wholeAfterBorrow - second.whole;
    working.result = {working.partAfterBorrow.numerator - working.secondOver.numerator, common};
}

}  // namespace

Method methodOf(const Problem& problem) {
    if (problem.first.denominator == 1 && problem.second.denominator == 1) {
        return Method::kWholeNumbers;
    }
    return canShowBorrow(problem) ? Method::kBorrow : Method::kFractions;
}

Working workingOf(const Problem& problem, Method method) {
    Working working;
    working.method = method;
    working.problem = problem;
    working.answer = answerOf(problem);
    switch (method) {
        case Method::kWholeNumbers:
            working.first = problem.first;
            working.second = problem.second;
            working.result = working.answer;
            break;
        case Method::kFractions:
            workThroughFractions(working);
            break;
        case Method::kBorrow:
            workByBorrowing(working);
            break;
    }
    // Each case above must have set the result by now. For kBorrow that is the fraction part
    // alone, without resultWhole.
    reduceResult(working);
    return working;
}

Working workingOf(const Problem& problem) {
    return workingOf(problem, methodOf(problem));
}

}  // namespace mixdrill
