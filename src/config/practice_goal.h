#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "problems/mastery.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// What --practice works on: the skills a teacher set for now (every skill
// when none were set) and the level each is practised to. A skill at that
// level or above is kept fresh rather than practised.
struct PracticeGoal {
    std::vector<Skill> skills;  // in the order given; empty for every skill
    Level until = Level::kMastered;

    friend bool operator==(const PracticeGoal&, const PracticeGoal&) = default;
};

// The goal's skills, in order: every skill when it names none.
std::vector<Skill> goalSkills(const PracticeGoal& goal);

// "borrowing, unlike denominators": skills by their words, split at commas
// with the blanks around each taken off, each once; none when a word names
// no skill, a skill is named twice, or there are none.
std::optional<std::vector<Skill>> skillListNamed(std::string_view text);

// The level a goal may ask for: "practising", "familiar" or "mastered".
std::optional<Level> goalLevelNamed(std::string_view word);

}  // namespace mixdrill
