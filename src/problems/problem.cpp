/*
 * Works out what follows from a problem's two operands and its operation: the answer, the shown
 * texts, whether a reply is right, and the skills it exercises. Nothing is stored, so the texts,
 * the check and the skills each call answerOf afresh and agree with one another. The skill rules
 * compare denominators directly, and so count on operands already in lowest terms.
 */
#include "problems/problem.h"

#include <cstdint>

namespace mixdrill {

Problem problemOf(Fraction first, char sign, Fraction second) {
    return {first, operationOfSign(sign).value_or(Operation::kAdd), second};
}

Fraction combined(Fraction a, Operation operation, Fraction b) {
    return operation == Operation::kAdd ? a + b : a - b;
}

std::int64_t combined(std::int64_t a, Operation operation, std::int64_t b) {
    return operation == Operation::kAdd ? a + b : a - b;
}

Fraction answerOf(const Problem& problem) {
    return combined(problem.first, problem.operation, problem.second);
}

std::string problemText(const Problem& problem) {
    std::string text = mixedNumberText(problem.first);
    text += "  ";
    text += signOf(problem.operation);
    text += "  ";
    text += mixedNumberText(problem.second);
    return text;
}

std::string answerText(const Problem& problem) {
    return mixedNumberText(answerOf(problem));
}

bool isAnswer(const Problem& problem, const MixedReply& reply) {
    // A zero denominator states no value, so it is refused before the reply is turned into a
    // fraction.
    if (reply.denominator == 0) {
        return false;
    }
    const Fraction answer = answerOf(problem);
    const Fraction value = statedValue(reply);
    // Top and bottom must match as they stand, not just in value. The whole part is checked too:
    // for 3/4 + 7/8 the answer is 13/8 and 13 / 8 gives 1, so a reply of 13/8 with whole part 0
    // fails.
    return value.numerator == answer.numerator && value.denominator == answer.denominator &&
           answer.numerator / answer.denominator == reply.whole;
}

bool checkReply(const Problem& problem, std::string_view line) {
    const auto reply = readReply(line);
    return reply && isAnswer(problem, *reply);
}

namespace {

// Whether a sum's fraction parts make a whole or more: 3/4 + 1/2 carries.
bool carries(const Problem& problem) {
    // Exactly one whole carries too: 1/2 + 1/2 is not less than 1/1.
    return problem.operation == Operation::kAdd &&
           !isLess(fractionPart(problem.first) + fractionPart(problem.second), {1, 1});
}

}  // namespace

SkillSet skillsOf(const Problem& problem) {
    SkillSet skills;
    const bool wholeOperand = isWhole(problem.first) || isWhole(problem.second);
    if (!wholeOperand) {
        skills.add(problem.first.denominator == problem.second.denominator
                       ? Skill::kLikeDenominators
                       : Skill::kUnlikeDenominators);
    }
    // Not needsRegrouping: 1/4 - 3/4 has no whole to borrow, so it counts as a negative result
    // instead.
    if (canShowBorrow(problem)) {
        skills.add(Skill::kBorrowing);
    }
    if (carries(problem)) {
        skills.add(Skill::kCarrying);
    }
    const Fraction answer = answerOf(problem);
    if (answer.numerator < 0) {
        skills.add(Skill::kNegativeResult);
    }
    if (wholeOperand) {
        skills.add(Skill::kWholeNumberOperand);
    }
    if (isWhole(answer)) {
        skills.add(Skill::kWholeNumberResult);
    }
    return skills;
}

SkillSet skillsOf(Fraction first, char sign, Fraction second) {
    return skillsOf(problemOf(first, sign, second));
}

bool needsRegrouping(const Problem& problem) {
    return problem.operation == Operation::kSubtract &&
           isLess(fractionPart(problem.first), fractionPart(problem.second));
}

bool canShowBorrow(const Problem& problem) {
    return needsRegrouping(problem) &&
           mixedParts(problem.first).whole > mixedParts(problem.second).whole;
}

}  // namespace mixdrill
