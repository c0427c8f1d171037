/*
 * Turns the class summary into a table with a row for each learner and a column for each skill in
 * use. The rows are gathered first, because which skills become columns depends on the answers in
 * all of them. Cells and tallies are then filled together in one pass.
 */
#include "progress/level_view.h"

#include <algorithm>

namespace mixdrill {
namespace {

std::size_t indexOf(Skill skill) {
    return static_cast<std::size_t>(skill);
}

}  // namespace

LevelView levelView(const LearnerSummary& summary) {
    std::vector<std::pair<std::string, SkillLevels>> learners;
    for (const auto* learner : summary.learners()) {
        if (learner->second.skills.answers() > 0) {
            learners.emplace_back(learner->first, learner->second.levels.levels());
        }
    }
    // These rows are tallied like the others, so a skill's counts add up to the number of rows.
    for (const std::string& name : summary.notStartedLearners()) {
        learners.emplace_back(name, SkillLevels{});
    }
    LevelView view;
    for (const Skill skill : kAllSkills) {
        if (std::any_of(learners.begin(), learners.end(), [&](const auto& learner) {
                return learner.second.at(indexOf(skill)).answers > 0;
            })) {
            view.skills.push_back(skill);
        }
    }
    // One zeroed array per column, sized before the rows are walked because each cell is tallied
    // at its column's index.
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

}  // namespace mixdrill
