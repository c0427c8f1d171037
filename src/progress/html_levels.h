#pragma once

#include <ostream>
#include <string_view>

#include "progress/level_view.h"

namespace mixdrill {

// The page's levels at a glance, when any learner has answers: each
// learner's level in each skill as its word on its colour, the answers
// counted beside it, and how many learners stand at each level per skill.
void writeLevelsSection(std::ostream& out, const LevelView& view);

// First on the page, when a learner is stuck on a skill: who is stuck on
// what, and what the drill does for them.
void writeStuckSection(std::ostream& out, const LevelView& view);

// The section's colours, for the page's style sheet.
extern const std::string_view kLevelsStyle;

}  // namespace mixdrill
