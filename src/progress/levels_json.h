#pragma once

#include <nlohmann/json.hpp>

#include "problems/mastery.h"
#include "progress/level_view.h"

namespace mixdrill {

// A learner's levels for --json: for every skill, in the order of
// kAllSkills, {"skill", "level" (its word), "answers" (counted for it)}.
nlohmann::ordered_json learnerLevelsJson(const SkillLevels& levels);

// The class's: for each skill any learner has answers in, {"skill", and
// for each level's word how many learners stand at it}, then the grid of
// each learner's level per skill.
nlohmann::ordered_json classLevelsJson(const LevelView& view);

}  // namespace mixdrill
