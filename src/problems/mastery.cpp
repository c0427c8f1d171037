#include "problems/mastery.h"

#include <algorithm>
#include <bit>

namespace mixdrill {
namespace {

constexpr std::array<std::string_view, kLevelCount> kLevelWords = {"not started", "practising",
                                                                   "familiar", "mastered"};

constexpr unsigned kRecentMask = (1U << kRecentAnswers) - 1;

std::size_t indexOf(Skill skill) {
    return static_cast<std::size_t>(skill);
}

// The skills a wrong value counts against: the one its mistake of value
// names, or every skill of its problem.
SkillSet skillsMissedBy(const FirstAnswer& answer) {
    const Mistake ofValue = answer.mistakes.empty() ? Mistake::kNone : answer.mistakes.front();
    if (isFormMistake(ofValue)) {
        return answer.skills;
    }
    if (const auto named = skillNamedBy(ofValue, answer.skills)) {
        SkillSet one;
        one.add(*named);
        return one;
    }
    return answer.skills;
}

}  // namespace

std::string_view levelWord(Level level) {
    return kLevelWords.at(static_cast<std::size_t>(level));
}

std::optional<Level> levelNamed(std::string_view word) {
    const auto* const found = std::find(kLevelWords.begin(), kLevelWords.end(), word);
    if (found == kLevelWords.end()) {
        return std::nullopt;
    }
    return static_cast<Level>(found - kLevelWords.begin());
}

std::optional<Skill> skillNamedBy(Mistake mistake, SkillSet problemSkills) {
    std::optional<Skill> named;
    switch (mistake) {
        case Mistake::kNoRegrouping:
            named = Skill::kBorrowing;
            break;
        case Mistake::kNoCommonDenominator:
        case Mistake::kTopsNotRewritten:
            named = Skill::kUnlikeDenominators;
            break;
        case Mistake::kWrongSign:
            named = Skill::kNegativeResult;
            break;
        case Mistake::kPartsSeparately:
            named = problemSkills.has(Skill::kLikeDenominators) ? Skill::kLikeDenominators
                                                                : Skill::kUnlikeDenominators;
            break;
        case Mistake::kNotLowestTerms:
        case Mistake::kImproperFraction:
        case Mistake::kWholeAsFraction:
            // Every answer is written in some form: no problem lacks this one.
            return Skill::kLowestTerms;
        case Mistake::kWholePartsOnly:
        case Mistake::kNone:
            return std::nullopt;
    }
    return named && problemSkills.has(*named) ? named : std::nullopt;
}

void MasteryRecord::add(const FirstAnswer& answer) {
    if (!isAnswer(answer.verdict)) {
        return;
    }
    const bool rightValue =
        answer.verdict == Verdict::kRight || answer.verdict == Verdict::kRightValueWrongForm;
    const bool formMissed =
        answer.verdict == Verdict::kRightValueWrongForm ||
        std::any_of(answer.mistakes.begin(), answer.mistakes.end(), isFormMistake);
    if (rightValue || formMissed) {
        count(Skill::kLowestTerms, !formMissed);
    }
    if (rightValue) {
        for (const Skill skill : kAllSkills) {
            if (skill != Skill::kLowestTerms && answer.skills.has(skill)) {
                count(skill, true);
            }
        }
        return;
    }
    const SkillSet missed = skillsMissedBy(answer);
    for (const Skill skill : kAllSkills) {
        if (skill != Skill::kLowestTerms && missed.has(skill)) {
            count(skill, false);
        }
    }
}

void MasteryRecord::count(Skill skill, bool right) {
    Recent& recent = skills_.at(indexOf(skill));
    recent.outcomes = ((recent.outcomes << 1U) | (right ? 1U : 0U)) & kRecentMask;
    ++recent.answers;
}

int MasteryRecord::recentRight(Skill skill) const {
    return std::popcount(skills_.at(indexOf(skill)).outcomes);
}

SkillLevel MasteryRecord::levelOf(Skill skill) const {
    const Recent& recent = skills_.at(indexOf(skill));
    const int right = recentRight(skill);
    Level level = Level::kPractising;
    if (recent.answers == 0) {
        level = Level::kNotStarted;
    } else if (right >= kRightForMastered) {
        level = Level::kMastered;
    } else if (right >= kRightForFamiliar) {
        level = Level::kFamiliar;
    }
    return {level, recent.answers};
}

SkillLevels MasteryRecord::levels() const {
    SkillLevels levels{};
    for (const Skill skill : kAllSkills) {
        levels.at(indexOf(skill)) = levelOf(skill);
    }
    return levels;
}

SkillLevels levelsFrom(std::span<const FirstAnswer> answers) {
    MasteryRecord record;
    for (const FirstAnswer& answer : answers) {
        record.add(answer);
    }
    return record.levels();
}

}  // namespace mixdrill
