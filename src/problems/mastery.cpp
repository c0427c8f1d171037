#include "problems/mastery.h"

#include <algorithm>

namespace mixdrill {
namespace {

constexpr std::array<std::string_view, kLevelCount> kLevelWords = {"not started", "practising",
                                                                   "familiar", "mastered"};

std::size_t indexOf(Skill skill) {
    return static_cast<std::size_t>(skill);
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

void MasteryRecord::add(const FirstAnswer& answer, AnswerTime when) {
    if (when.read < UINT32_MAX) {
        read_ = std::max(read_, when.read + 1);
    }
    for (const Skill skill : kAllSkills) {
        if (answer.counted.has(skill)) {
            count(skills_.at(indexOf(skill)), {when.started, when.read, answer.right.has(skill)});
        }
    }
}

void MasteryRecord::merge(const MasteryRecord& other) {
    const std::uint32_t after = read_;
    for (std::size_t skill = 0; skill < kSkillCount; ++skill) {
        Recent& recent = skills_.at(skill);
        const Recent& theirs = other.skills_.at(skill);
        const int before = recent.answers;
        for (int i = 0; i < theirs.size; ++i) {
            Outcome outcome = theirs.kept.at(static_cast<std::size_t>(i));
            if (outcome.read < UINT32_MAX) {
                outcome.read = static_cast<std::uint32_t>(
                    std::min<std::uint64_t>(std::uint64_t{outcome.read} + after, UINT32_MAX - 1));
            }
            count(recent, outcome);
        }
        recent.answers = before + theirs.answers;
    }
    read_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{after} + other.read_, UINT32_MAX - 1));
}

// An answer of the same time as one kept counts as the later of the two.
void MasteryRecord::count(Recent& recent, Outcome outcome) {
    ++recent.answers;
    auto* const begin = recent.kept.begin();
    auto* end = begin + recent.size;
    if (recent.size == kRecentAnswers) {
        if (outcome.when() < begin->when()) {
            return;  // older than every answer kept
        }
        std::move(begin + 1, end, begin);
        --end;
        --recent.size;
    }
    auto* const at = std::upper_bound(begin, end, outcome, [](const Outcome& a, const Outcome& b) {
        return a.when() < b.when();
    });
    std::move_backward(at, end, end + 1);
    *at = outcome;
    ++recent.size;
}

int MasteryRecord::recentRight(Skill skill) const {
    const Recent& recent = skills_.at(indexOf(skill));
    return static_cast<int>(std::count_if(recent.kept.begin(), recent.kept.begin() + recent.size,
                                          [](const Outcome& kept) { return kept.right; }));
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

}  // namespace mixdrill
