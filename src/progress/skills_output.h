#pragma once

#include <ostream>
#include <string_view>

#include "progress/learner_summary.h"
#include "history/skill_stats.h"

namespace mixdrill {

// Per learner with answers in a per-problem log, sorted by name: accuracy
// for each skill (weakest first), the mistakes recognised most often, the
// problems missed most, and the level in each skill.
void writeSkillsReport(std::ostream& out, const LearnerSummary& summary, bool utf8);

// The same for one learner.
void writeLearnerSkills(std::ostream& out, std::string_view name, const LearnerStats& stats,
                        bool utf8);

}  // namespace mixdrill
