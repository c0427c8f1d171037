#pragma once

#include <array>
#include <string>
#include <vector>

#include "history/skill_stats.h"
#include "problems/mastery.h"

namespace mixdrill {

// The class's levels at a glance: each learner's level in each skill, and
// how many learners stand at each level in each skill.
struct LevelView {
    // The skills any learner has an answer counted in, and those set for
    // the class, in the order of kAllSkills; the others would show every
    // learner not started.
    std::vector<Skill> skills;
    // For each of `skills`, whether the teacher set the class to practise it.
    std::vector<bool> setForClass;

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

    struct Learner {
        std::string name;
        SkillLevels levels;
    };
};

// From each learner's name and levels, in the order the rows go, and the
// skills set for the class.
LevelView levelView(const std::vector<LevelView::Learner>& learners,
                    const std::vector<Skill>& classSkills);

// Who is stuck on what (see SkillLevel::stuck): each learner of the view
// stuck on a skill, in the order of its rows, with those skills in the order
// of its skills. The summary says it first.
struct StuckLearner {
    std::string learner;
    std::vector<Skill> skills;
};
std::vector<StuckLearner> stuckLearners(const LevelView& view);

}  // namespace mixdrill
