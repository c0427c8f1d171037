#pragma once

#include <ostream>

#include "problems/mastery.h"
#include "progress/level_view.h"

namespace mixdrill {

// The class's levels in --skills: each learner's level in each skill with
// the answers counted beside it ("familiar 8"), then how many learners
// stand at each level in each skill.
void writeClassLevels(std::ostream& out, const LevelView& view, bool utf8);

// One learner's level in each skill they have answers counted in:
// "  levels: borrowing practising 4, carrying mastered 12".
void writeLearnerLevels(std::ostream& out, const SkillLevels& levels);

}  // namespace mixdrill
