#pragma once

#include <array>
#include <string>
#include <vector>

#include "problems/mastery.h"
#include "progress/learner_summary.h"

namespace mixdrill {

// The class's levels at a glance: each learner's level in each skill, and
// how many learners stand at each level in each skill.
struct LevelView {
    // The skills any learner has an answer counted in, in the order of
    // kAllSkills; the others would show every learner not started.
    std::vector<Skill> skills;

    struct Row {
        std::string learner;
        std::vector<SkillLevel> cells;  // one for each of `skills`
    };
    // The learners with answers, by name; then, with a class list, those on
    // it who never started, in its order.
    std::vector<Row> rows;

    // For each of `skills`, how many of the rows stand at each level, in
    // the order of Level.
    std::vector<std::array<int, kLevelCount>> counts;
};

LevelView levelView(const LearnerSummary& summary);

}  // namespace mixdrill
