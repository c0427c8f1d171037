#include "problems/worked_steps.h"

#include <cstdlib>
#include <numeric>

namespace mixdrill {
namespace {

std::string asFraction(Fraction operand) {
    const std::string mixed = mixedNumberText(operand);
    const std::string fraction = fractionText(operand);
    return mixed == fraction ? fraction + " stays " + fraction : mixed + " = " + fraction;
}

// "w n/d" with the fraction as it is (improper, or not in lowest terms);
// the whole number alone for no fraction, the fraction alone for no whole.
std::string mixedAsIs(std::int64_t whole, Fraction part) {
    if (part.numerator == 0) {
        return std::to_string(whole);
    }
    return whole == 0 ? fractionText(part) : std::to_string(whole) + " " + fractionText(part);
}

}  // namespace

std::vector<std::string> workedSteps(const Problem& problem) {
    const Fraction first = problem.first;
    const Fraction second = problem.second;
    const std::string sign(1, signOf(problem.operation));
    std::vector<std::string> steps;
    if (first.denominator == 1 && second.denominator == 1) {
        steps.push_back(std::to_string(first.numerator) + " " + sign + " " +
                        std::to_string(second.numerator) + " = " +
                        std::to_string(answerOf(problem).numerator) + ".");
        return steps;
    }
    steps.push_back("Write each number as a fraction: " + asFraction(first) + ", and " +
                    asFraction(second) + ".");

    const std::int64_t common = commonMultiple(first.denominator, second.denominator);
    const Fraction firstOver = over(first, common);
    const Fraction secondOver = over(second, common);
    if (first.denominator == second.denominator) {
        steps.push_back("Both fractions already have the denominator " + std::to_string(common) +
                        ".");
    } else {
        steps.push_back("The least common denominator of " + std::to_string(first.denominator) +
                        " and " + std::to_string(second.denominator) + " is " +
                        std::to_string(common) + ": " + fractionText(first) + " = " +
                        fractionText(firstOver) + " and " + fractionText(second) + " = " +
                        fractionText(secondOver) + ".");
    }

    const Fraction result = {combined(firstOver.numerator, problem.operation, secondOver.numerator),
                             common};
    const Fraction answer = answerOf(problem);
    const std::string worked =
        fractionText(firstOver) + " " + sign + " " + fractionText(secondOver);
    if (answer.numerator == 0) {
        steps.push_back(worked + " = 0.");
        return steps;
    }
    steps.push_back(worked + " = " + fractionText(result) + ".");

    if (answer != result) {
        const std::int64_t divisor = std::gcd(result.numerator, result.denominator);
        steps.push_back("In lowest terms (divide top and bottom by " + std::to_string(divisor) +
                        "): " + fractionText(result) + " = " + fractionText(answer) + ".");
    }
    const std::string mixed = mixedNumberText(answer);
    if (mixed != fractionText(answer)) {
        steps.push_back("As a mixed number, " + fractionText(answer) + " is " + mixed + ".");
    }
    return steps;
}

std::vector<std::string> borrowSteps(const Problem& problem) {
    const Fraction first = problem.first;
    const Fraction second = problem.second;
    const auto [firstWhole, firstPart] = mixedParts(first);
    const auto [secondWhole, secondPart] = mixedParts(second);
    const bool firstHasPart = firstPart.numerator != 0;
    const std::int64_t common = firstHasPart
                                    ? commonMultiple(firstPart.denominator, secondPart.denominator)
                                    : secondPart.denominator;
    const Fraction firstOver = firstHasPart ? over(firstPart, common) : Fraction{0, common};
    const Fraction secondOver = over(secondPart, common);
    const std::string firstMixed = mixedAsIs(firstWhole, firstOver);
    const std::string secondMixed = mixedAsIs(secondWhole, secondOver);

    std::vector<std::string> steps;
    if (firstHasPart && firstPart.denominator != secondPart.denominator) {
        steps.push_back("The least common denominator of " + std::to_string(firstPart.denominator) +
                        " and " + std::to_string(secondPart.denominator) + " is " +
                        std::to_string(common) + ": " + mixedNumberText(first) + " = " +
                        firstMixed + " and " + mixedNumberText(second) + " = " + secondMixed + ".");
    }
    const Fraction borrowed = {firstOver.numerator + common, common};
    const std::string afterBorrow = mixedAsIs(firstWhole - 1, borrowed);
    if (firstHasPart) {
        steps.push_back(fractionText(firstOver) + " is smaller than " + fractionText(secondOver) +
                        ", so borrow 1 from the whole number: " + firstMixed + " = " + afterBorrow +
                        ".");
    } else {
        steps.push_back(std::to_string(firstWhole) +
                        " has no fraction part, so borrow 1 from it: " + firstMixed + " = " +
                        afterBorrow + ".");
    }
    const Fraction left = {borrowed.numerator - secondOver.numerator, common};
    const std::string difference = mixedAsIs(firstWhole - 1 - secondWhole, left);
    steps.push_back("Take away the whole numbers and the fractions apart: " + afterBorrow + " - " +
                    secondMixed + " = " + difference + ".");
    const std::int64_t divisor = std::gcd(left.numerator, left.denominator);
    if (divisor > 1) {
        steps.push_back("In lowest terms (divide top and bottom by " + std::to_string(divisor) +
                        "): " + fractionText(left) + " = " +
                        fractionText({left.numerator / divisor, left.denominator / divisor}) +
                        ", so the answer is " + mixedNumberText(answerOf(problem)) + ".");
    }
    return steps;
}

}  // namespace mixdrill
