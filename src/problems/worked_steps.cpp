/*
 * Turns the numbers of a finished Working into sentences for a learner. What is decided here is
 * which steps to tell and in what words. workedSteps hands the Working to the builder for its
 * method; readyingStep builds the same list and picks one sentence from it by position. The order
 * in which the builders push their steps therefore matters beyond how it reads.
 */
#include "problems/worked_steps.h"

#include "console/named_text.h"
#include "console/translation.h"

namespace mixdrill {
namespace {

std::string text(std::int64_t number) {
    return std::to_string(number);
}

// Compares the two texts, not the numbers: where both are written alike, as with 1/2, there is
// nothing to convert and the sentence says so. Otherwise 7/3 reads as 2 1/3 = 7/3.
std::string asFraction(Fraction operand) {
    const std::string mixed = mixedNumberText(operand);
    const std::string fraction = fractionText(operand);
    return mixed == fraction
               ? fillNamed(tr("{fraction} stays {fraction}"), {{"fraction", fraction}})
               : fillNamed("{mixed} = {fraction}", {{"mixed", mixed}, {"fraction", fraction}});
}

// "w n/d" with the fraction as it is (improper, or not in lowest terms);
// the whole number alone for no fraction, the fraction alone for no whole.
std::string mixedAsIs(std::int64_t whole, Fraction part) {
    if (part.numerator == 0) {
        return text(whole);
    }
    return whole == 0 ? fractionText(part) : text(whole) + " " + fractionText(part);
}

std::string sign(const Working& working) {
    return std::string(1, signOf(working.problem.operation));
}

// The numerators can stand for the numbers because this method is for two whole numbers, whose
// denominators are 1.
std::vector<std::string> wholeNumberSteps(const Working& working) {
    return {fillNamed("{first} {sign} {second} = {answer}.",
                      {{"first", text(working.first.numerator)},
                       {"sign", sign(working)},
                       {"second", text(working.second.numerator)},
                       {"answer", text(working.answer.numerator)}})};
}

// For 1/6 + 1/2 the steps name both fractions, then 1/6 and 3/6 over 6, then the sum 4/6, then 2/3
// after dividing by 2. The mixed number is left out there, as 2/3 has none.
std::vector<std::string> fractionSteps(const Working& working) {
    std::vector<std::string> steps;
    steps.push_back(
        fillNamed(tr("Write each number as a fraction: {first}, and {second}."),
                  {{"first", asFraction(working.first)}, {"second", asFraction(working.second)}}));
    // Either branch adds exactly one sentence, so the common denominator is told at index 1, where
    // readyingStep looks for it.
    if (working.alreadyCommon) {
        steps.push_back(fillNamed(tr("Both fractions already have the denominator {common}."),
                                  {{"common", text(working.commonDenominator)}}));
    } else {
        steps.push_back(fillNamed(
            tr("The least common denominator of {firstBottom} and {secondBottom} is {common}: "
               "{first} = {firstOver} and {second} = {secondOver}."),
            {{"firstBottom", text(working.first.denominator)},
             {"secondBottom", text(working.second.denominator)},
             {"common", text(working.commonDenominator)},
             {"first", fractionText(working.first)},
             {"firstOver", fractionText(working.firstOver)},
             {"second", fractionText(working.second)},
             {"secondOver", fractionText(working.secondOver)}}));
    }
    const std::string worked = fillNamed("{firstOver} {sign} {secondOver}",
                                         {{"firstOver", fractionText(working.firstOver)},
                                          {"sign", sign(working)},
                                          {"secondOver", fractionText(working.secondOver)}});
    // A zero result ends the steps here. For 1/2 - 1/2 the result is 0/2 with divisor 2, and going
    // on could tell a reduction of nothing.
    if (working.answer.numerator == 0) {
        steps.push_back(fillNamed("{worked} = 0.", {{"worked", worked}}));
        return steps;
    }
    steps.push_back(fillNamed("{worked} = {result}.",
                              {{"worked", worked}, {"result", fractionText(working.result)}}));
    if (working.answer != working.result) {
        steps.push_back(fillNamed(
            tr("In lowest terms (divide top and bottom by {divisor}): {result} = {answer}."),
            {{"divisor", text(working.divisor)},
             {"result", fractionText(working.result)},
             {"answer", fractionText(working.answer)}}));
    }
    const std::string mixed = mixedNumberText(working.answer);
    if (mixed != fractionText(working.answer)) {
        steps.push_back(fillNamed(tr("As a mixed number, {answer} is {mixed}."),
                                  {{"answer", fractionText(working.answer)}, {"mixed", mixed}}));
    }
    return steps;
}

// For 3 1/4 - 1 1/2 the three texts are 3 1/4, 1 2/4 and 2 5/4, and the difference is 1 3/4.
std::vector<std::string> borrowSteps(const Working& working) {
    const std::string firstMixed = mixedAsIs(working.firstWhole, working.firstOver);
    const std::string secondMixed = mixedAsIs(working.secondWhole, working.secondOver);
    const std::string afterBorrow = mixedAsIs(working.wholeAfterBorrow, working.partAfterBorrow);
    std::vector<std::string> steps;
    // Unlike in fractionSteps, nothing is said when the denominators already match, so the borrow
    // is at index 0 then and at index 1 otherwise. readyingStep relies on this.
    if (!working.alreadyCommon) {
        steps.push_back(fillNamed(
            tr("The least common denominator of {firstBottom} and {secondBottom} is {common}: "
               "{first} = {firstOver} and {second} = {secondOver}."),
            {{"firstBottom", text(working.first.denominator)},
             {"secondBottom", text(working.second.denominator)},
             {"common", text(working.commonDenominator)},
             {"first", mixedNumberText(working.problem.first)},
             {"firstOver", firstMixed},
             {"second", mixedNumberText(working.problem.second)},
             {"secondOver", secondMixed}}));
    }
    // Here first holds just the fraction part, so a numerator of 0 means the first number is
    // whole. There is then no part to compare with the second's, and firstMixed is the whole
    // number alone.
    if (working.first.numerator != 0) {
        steps.push_back(
            fillNamed(tr("{firstPart} is smaller than {secondPart}, so borrow 1 from the "
                         "whole number: {first} = {afterBorrow}."),
                      {{"firstPart", fractionText(working.firstOver)},
                       {"secondPart", fractionText(working.secondOver)},
                       {"first", firstMixed},
                       {"afterBorrow", afterBorrow}}));
    } else {
        steps.push_back(fillNamed(
            tr("{whole} has no fraction part, so borrow 1 from it: {first} = {afterBorrow}."),
            {{"whole", text(working.firstWhole)},
             {"first", firstMixed},
             {"afterBorrow", afterBorrow}}));
    }
    steps.push_back(fillNamed(
        tr("Take away the whole numbers and the fractions apart: {afterBorrow} - {second} = "
           "{difference}."),
        {{"afterBorrow", afterBorrow},
         {"second", secondMixed},
         {"difference", mixedAsIs(working.resultWhole, working.result)}}));
    // The divisor belongs to the fraction part; the whole number is untouched. For 3 1/6 - 1 1/2
    // the difference is 1 4/6, so 4/6 becomes 2/3 and the answer is 1 2/3.
    if (working.divisor > 1) {
        steps.push_back(fillNamed(tr("In lowest terms (divide top and bottom by {divisor}): {part} "
                                     "= {reduced}, so the answer is {answer}."),
                                  {{"divisor", text(working.divisor)},
                                   {"part", fractionText(working.result)},
                                   {"reduced", fractionText(working.reducedResult)},
                                   {"answer", mixedNumberText(working.answer)}}));
    }
    return steps;
}

}  // namespace

std::vector<std::string> workedSteps(const Working& working) {
    switch (working.method) {
        case Method::kWholeNumbers:
            return wholeNumberSteps(working);
        case Method::kFractions:
            return fractionSteps(working);
        case Method::kBorrow:
            return borrowSteps(working);
    }
    // Reached just for a value that is no Method. On this empty list the at() in readyingStep
    // would throw std::out_of_range.
    return {};
}

std::optional<std::string> readyingStep(const Working& working) {
    // For whole numbers alreadyCommon keeps its default of true, so without this test index 0
    // would be picked, and that step is the answer.
    if (working.method == Method::kWholeNumbers) {
        return std::nullopt;
    }
    // The fractions' steps begin with each number as a fraction, the
    // borrow's with the borrow; over the common denominator comes first
    // where it is needed.
    return workedSteps(working).at(working.alreadyCommon ? 0 : 1);
}

}  // namespace mixdrill
