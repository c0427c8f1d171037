#include "problems/mastery.h"

#include <algorithm>

#include "console/translation.h"
namespace mixdrill {
namespace {

constexpr std::array<std::string_view, kLevelCount> kLevelWords = {
    N_("not started"), N_("practising"), N_("familiar"), N_("mastered"), N_("kept")};

std::size_t indexOf(Skill skill) {
    return static_cast<std::size_t>(skill);
}

// The order read, as kept: below the outcome's bit; the last value stands
// for an answer of this run, after every one read.
constexpr std::uint32_t kLastRead = (1U << 31) - 1;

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
    if (when.read < kLastRead) {
        read_ = std::max(read_, when.read + 1);
    }
    if (when.day != AnswerTime::kToday) {
        latestDay_ = std::max(latestDay_, when.day);
    }
    for (const Skill skill : kAllSkills) {
        if (answer.counted.has(skill)) {
            count(skills_.at(indexOf(skill)), {when, answer.right.has(skill)});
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
            Outcome outcome = theirs.at(i);
            if (outcome.when.read < kLastRead) {
                outcome.when.read = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                    std::uint64_t{outcome.when.read} + after, kLastRead - 1));
            }
            count(recent, outcome);
        }
        recent.answers = before + theirs.answers;
    }
    read_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{after} + other.read_, kLastRead - 1));
    latestDay_ = std::max(latestDay_, other.latestDay_);
}

MasteryRecord::Outcome MasteryRecord::Recent::at(int i) const {
    const auto slot = static_cast<std::size_t>(i);
    const std::uint32_t read = readAndRight.at(slot) & ~kRight;
    return {{started.at(slot), read == kLastRead ? UINT32_MAX : read, days.at(slot)},
            (readAndRight.at(slot) & kRight) != 0};
}

void MasteryRecord::Recent::put(int i, Outcome outcome) {
    const auto slot = static_cast<std::size_t>(i);
    started.at(slot) = outcome.when.started;
    days.at(slot) = outcome.when.day;
    readAndRight.at(slot) = std::min(outcome.when.read, kLastRead) | (outcome.right ? kRight : 0U);
}

// An answer of the same time as one kept counts as the later of the two.
void MasteryRecord::count(Recent& recent, Outcome outcome) {
    ++recent.answers;
    int from = 0;
    if (recent.size == kRecentAnswers) {
        if (outcome.when < recent.at(0).when) {
            return;  // older than every answer kept
        }
        from = 1;  // the oldest gives way
    }
    int at = 0;  // where it goes among those kept from `from` on
    for (int i = from; i < recent.size; ++i) {
        const Outcome kept = recent.at(i);
        if (outcome.when < kept.when) {
            break;
        }
        recent.put(i - from, kept);
        at = i - from + 1;
    }
    const int last = recent.size - from;
    for (int i = recent.size - 1; i >= from + at; --i) {
        recent.put(i - from + 1, recent.at(i));
    }
    recent.put(at, outcome);
    recent.size = last + 1;
}

int MasteryRecord::recentRight(Skill skill) const {
    const Recent& recent = skills_.at(indexOf(skill));
    int right = 0;
    for (int i = 0; i < recent.size; ++i) {
        right += recent.at(i).right ? 1 : 0;
    }
    return right;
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
    SkillLevel shown(level, recent.answers);
    shown.stuck = level == Level::kPractising && recent.answers >= kStuckAnswers;
    if (level == Level::kMastered) {
        const Outcome latest = recent.at(recent.size - 1);
        const std::int64_t checkDay = dayOf(recent.at(0)) + kKeptAfterDays;
        if (latest.right && dayOf(latest) >= checkDay) {
            shown.level = Level::kKept;
        } else {
            shown.dueDay = std::max(checkDay, dayOf(latest) + 1);
        }
    }
    return shown;
}

std::int64_t MasteryRecord::dayOf(const Outcome& outcome) const {
    if (outcome.when.day != AnswerTime::kToday) {
        return outcome.when.day;
    }
    return today_ ? *today_ : latestDay_;
}

SkillLevels MasteryRecord::levels() const {
    SkillLevels levels{};
    for (const Skill skill : kAllSkills) {
        levels.at(indexOf(skill)) = levelOf(skill);
    }
    return levels;
}

}  // namespace mixdrill
