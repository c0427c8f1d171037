#pragma once

#include <ostream>

#include "progress/learner_summary.h"

namespace mixdrill {

// The page's tables of accuracy per skill week by week, beside the grade
// trend: a row a skill (in the order of the skills overall, weakest first),
// a column a week ("week of 2026-12-07"), each cell its accuracy and count
// ("70% of 10") on its level's colour, grey under 5 answers, empty in a week
// without answers in the skill. Nothing without answers.

// A learner's, under their charts.
void writeSkillWeeks(std::ostream& out, const LearnerStats& stats);
// The class's, every learner's answers together, under the class table.
void writeClassSkillWeeks(std::ostream& out, const LearnerSummary& summary);

}  // namespace mixdrill
