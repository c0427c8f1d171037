#include "problems/first_answer.h"

#include <algorithm>

namespace mixdrill {
namespace {

// The skills a wrong value counts against: the one its mistake of value
// names, or every skill of its problem.
SkillSet skillsMissedBy(SkillSet skills, const MistakeList& mistakes) {
    const Mistake ofValue = mistakes.empty() ? Mistake::kNone : *mistakes.begin();
    if (isFormMistake(ofValue)) {
        return skills;
    }
    if (const auto named = skillNamedBy(ofValue, skills)) {
        SkillSet one;
        one.add(*named);
        return one;
    }
    return skills;
}

}  // namespace

bool asksForLowestTerms(const Problem& problem) {
    return answerOf(problem).denominator <
           commonMultiple(problem.first.denominator, problem.second.denominator);
}

std::optional<FirstAnswer> firstAnswerOf(const Problem& problem, SkillSet skills, Verdict verdict,
                                         const MistakeList& mistakes, Asked asked) {
    if (asked.inReview || asked.afterHint || !isAnswer(verdict)) {
        return std::nullopt;
    }
    const bool rightValue = verdict == Verdict::kRight || verdict == Verdict::kRightValueWrongForm;
    const bool formMissed = verdict == Verdict::kRightValueWrongForm ||
                            std::any_of(mistakes.begin(), mistakes.end(), isFormMistake);
    FirstAnswer answer;
    if (formMissed || (rightValue && asksForLowestTerms(problem))) {
        answer.counted.add(Skill::kLowestTerms);
        if (!formMissed) {
            answer.right.add(Skill::kLowestTerms);
        }
    }
    const SkillSet valueCounted = rightValue ? skills : skillsMissedBy(skills, mistakes);
    for (const Skill skill : kAllSkills) {
        if (skill != Skill::kLowestTerms && valueCounted.has(skill)) {
            answer.counted.add(skill);
            if (rightValue) {
                answer.right.add(skill);
            }
        }
    }
    return answer;
}

std::optional<FirstAnswer> firstAnswerTo(const Problem& problem, const ReplyAnalysis& judged,
                                         Asked asked) {
    return firstAnswerOf(problem, skillsOf(problem), judged.verdict, mistakesShown(judged), asked);
}

}  // namespace mixdrill
