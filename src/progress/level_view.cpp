/*
 * Lays the learners' levels out as a grid with a column for each skill worth showing, and picks
 * the stuck cells back out of it. The columns are settled first, from all learners and the class's
 * set skills; rows and counts are then filled against them, so one index means the same skill in
 * skills, setForClass, counts and every row's cells.
 */
#include "progress/level_view.h"

#include <algorithm>

namespace mixdrill {
namespace {

std::size_t indexOf(Skill skill) {
    return static_cast<std::size_t>(skill);
}

}  // namespace

LevelView levelView(const std::vector<LevelView::Learner>& learners,
                    const std::vector<Skill>& classSkills) {
    LevelView view;
    const auto& set = classSkills;
    for (const Skill skill : kAllSkills) {
        const bool forClass = std::find(set.begin(), set.end(), skill) != set.end();
        if (forClass || std::any_of(learners.begin(), learners.end(), [&](const auto& learner) {
                return learner.levels.at(indexOf(skill)).answers > 0;
            })) {
            view.skills.push_back(skill);
            view.setForClass.push_back(forClass);
        }
    }
    // Every column gets its zeroed counts before the rows are read, since the loop below indexes
    // them unchecked.
    view.counts.assign(view.skills.size(), {});
    for (const auto& [name, levels] : learners) {
        LevelView::Row row{name, {}};
        for (std::size_t i = 0; i < view.skills.size(); ++i) {
            const SkillLevel cell = levels.at(indexOf(view.skills[i]));
            row.cells.push_back(cell);
            ++view.counts[i].at(static_cast<std::size_t>(cell.level));
        }
        view.rows.push_back(std::move(row));
    }
    return view;
}

std::vector<StuckLearner> stuckLearners(const LevelView& view) {
    std::vector<StuckLearner> stuck;
    for (const LevelView::Row& row : view.rows) {
        StuckLearner learner{row.learner, {}};
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (row.cells[i].stuck) {
                learner.skills.push_back(view.skills[i]);
            }
        }
        // Learners with nothing stuck are left out, so each entry returned names at least one
        // skill.
        if (!learner.skills.empty()) {
            stuck.push_back(std::move(learner));
        }
    }
    return stuck;
}

}  // namespace mixdrill
