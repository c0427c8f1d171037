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

// The skill an answer in the wrong form counts missed for: the one its form
// mistake names (lowest terms when none is shown); none for the right form.
std::optional<Skill> formSkillMissed(SkillSet skills, Verdict verdict,
                                     const MistakeList& mistakes) {
    const auto* const form = std::find_if(mistakes.begin(), mistakes.end(), isFormMistake);
    if (form != mistakes.end()) {
        return skillNamedBy(*form, skills);
    }
    if (verdict == Verdict::kRightValueWrongForm) {
        return Skill::kLowestTerms;
    }
    return std::nullopt;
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
    const std::optional<Skill> formMissed = formSkillMissed(skills, verdict, mistakes);
    FirstAnswer answer;
    if (formMissed) {
        answer.counted.add(*formMissed);
    } else if (rightValue && asksForLowestTerms(problem)) {
        answer.counted.add(Skill::kLowestTerms);
        answer.right.add(Skill::kLowestTerms);
    }
    const SkillSet valueCounted = rightValue ? skills : skillsMissedBy(skills, mistakes);
    for (const Skill skill : kAllSkills) {
        if (skill != Skill::kLowestTerms && skill != formMissed && valueCounted.has(skill)) {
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
