#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "problems/vocabulary.h"

namespace mixdrill {

// A learner's level in each skill, from their first answers, oldest first.
//
// Credit: each first answer counts for some skills, right or missed.
// - A right answer counts right for every skill of its problem and for
//   writing answers in lowest terms.
// - A right value in the wrong form counts right for every skill of its
//   problem and missed for writing answers in lowest terms.
// - A wrong answer whose mistake of value names a skill of its problem (see
//   skillNamedBy) counts missed for that skill alone; one whose mistake names
//   none, or no skill the problem has, counts missed for every skill of its
//   problem. A form mistake named beside it counts missed for writing answers
//   in lowest terms as well.
//
// Level: from the skill's last kRecentAnswers counted answers (all of them
// while there are fewer), by how many of them are right:
//   not started  none counted yet
//   practising   fewer than kRightForFamiliar right
//   familiar     kRightForFamiliar or more right
//   mastered     kRightForMastered or more right
// Only the recent answers decide, and a miss after mastery counts like any
// other: a second miss among the last ten takes mastered down to familiar.
enum class Level { kNotStarted, kPractising, kFamiliar, kMastered };
inline constexpr std::size_t kLevelCount = 4;

// "not started", "practising", "familiar", "mastered".
std::string_view levelWord(Level level);
std::optional<Level> levelNamed(std::string_view word);

// One first answer to one problem.
struct FirstAnswer {
    SkillSet skills;                // the problem's skills (skillsOf)
    Verdict verdict;                // its verdict (an answer: isAnswer(verdict))
    std::vector<Mistake> mistakes;  // every mistake named, value first
};

struct SkillLevel {
    Level level = Level::kNotStarted;
    int answers = 0;  // answers that counted for the skill, all of them

    friend bool operator==(const SkillLevel&, const SkillLevel&) = default;
};
using SkillLevels = std::array<SkillLevel, kSkillCount>;

inline constexpr int kRecentAnswers = 10;
inline constexpr int kRightForFamiliar = 7;
inline constexpr int kRightForMastered = 9;

SkillLevels levelsFrom(std::span<const FirstAnswer> answers);

// The skill a mistake says is not yet done, on a problem with these skills:
// no regrouping says borrowing, no common denominator unlike denominators,
// the wrong sign a negative result, parts added or subtracted separately
// the problem's like or unlike denominators, and every form mistake writing
// answers in lowest terms. None for a mistake that names no skill (whole
// parts only, kNone), and for one that names a skill the problem does not
// have.
std::optional<Skill> skillNamedBy(Mistake mistake, SkillSet problemSkills);

// The same levels, kept up answer by answer, for a run that adds its own
// answers to those read from the log.
class MasteryRecord {
public:
    void add(const FirstAnswer& answer);
    SkillLevel levelOf(Skill skill) const;
    // How many of the skill's last kRecentAnswers counted answers are right.
    int recentRight(Skill skill) const;
    SkillLevels levels() const;

private:
    struct Recent {
        // The last kRecentAnswers outcomes, newest in bit 0: 1 for right.
        unsigned outcomes = 0;
        int answers = 0;
    };
    void count(Skill skill, bool right);

    std::array<Recent, kSkillCount> skills_{};
};

}  // namespace mixdrill
