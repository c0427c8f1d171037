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

Fraction over(Fraction fraction, std::int32_t denominator) {
    return {fraction.numerator * (denominator / fraction.denominator), denominator};
}

}  // namespace

std::vector<std::string> workedSteps(const MixedProblem& problem) {
    const Fraction first = problem.first();
    const Fraction second = problem.second();
    const std::string sign(1, problem.operatorSign());
    std::vector<std::string> steps;
    steps.push_back("Write each number as a fraction: " + asFraction(first) + ", and " +
                    asFraction(second) + ".");

    const std::int32_t common = commonMultiple(first.denominator, second.denominator);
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

    const Fraction result = {problem.operatorSign() == '+'
                                 ? firstOver.numerator + secondOver.numerator
                                 : firstOver.numerator - secondOver.numerator,
                             common};
    steps.push_back(fractionText(firstOver) + " " + sign + " " + fractionText(secondOver) + " = " +
                    fractionText(result) + ".");

    const Fraction answer = problem.answer();
    if (answer != result) {
        const std::int32_t divisor = std::gcd(result.numerator, result.denominator);
        steps.push_back("In lowest terms (divide top and bottom by " + std::to_string(divisor) +
                        "): " + fractionText(result) + " = " + fractionText(answer) + ".");
    }
    const std::string mixed = mixedNumberText(answer);
    if (mixed != fractionText(answer)) {
        steps.push_back("As a mixed number, " + fractionText(answer) + " is " + mixed + ".");
    }
    return steps;
}

}  // namespace mixdrill
