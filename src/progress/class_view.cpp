/*
 * Pools each learner's skill tallies and mistakes into one class-wide view, then ranks and judges
 * them. The first pass over the learners fills maps keyed by name, which are sorted into the
 * view's lists. The grid needs a second pass, because its columns follow the skill order that only
 * the finished sums can give.
 */
#include "progress/class_view.h"

#include <algorithm>
#include <map>

namespace mixdrill {
namespace {

// How many learners with enough answers a skill has, and how many of them
// are below the re-teaching line.
struct Judged {
    std::int64_t learners = 0;
    std::int64_t below = 0;
};

// The pooled tally takes in every learner's answers, however few, while the judged count takes
// only learners with enough of them, so a skill can have a sum and no judged learner.
void addSkills(const SkillStats& stats, std::map<std::string, SkillStats::Tally>& tallies,
               std::map<std::string, Judged>& judged) {
    for (const auto& [skill, tally] : stats.skills()) {
        SkillStats::Tally& sum = tallies[skill];
        sum.answers += tally.answers;
        sum.right += tally.right;
        if (tally.answers >= SkillStats::kFewestForWeakest) {
            Judged& judging = judged[skill];
            ++judging.learners;
            judging.below += tally.accuracy() < ClassView::kReteachBelow ? 1 : 0;
        }
    }
}

void addMistakes(const SkillStats& stats, std::map<std::string, ClassView::MistakeRow>& rows) {
    // The largest std::size_t serves as "no limit", so rare mistakes reach the class sums too.
    for (const auto& [mistake, count] : stats.topMistakes(static_cast<std::size_t>(-1))) {
        ClassView::MistakeRow& row = rows[mistake];
        row.mistake = mistake;
        row.count += count;
        ++row.learners;
    }
}

ClassView::GridRow gridRow(const std::string& name, const SkillStats& stats,
                           const std::vector<SkillStats::Skill>& columns) {
    const auto own = stats.skills();
    ClassView::GridRow row{name, {}};
    row.cells.reserve(columns.size());
    for (const auto& column : columns) {
        // Searched by name, since a learner's own skills come in a different order from the
        // columns.
        const auto found = std::find_if(
            own.begin(), own.end(), [&](const auto& skill) { return skill.first == column.first; });
        if (found == own.end() || found->second.answers < SkillStats::kFewestForWeakest) {
            row.cells.emplace_back();
        } else {
            row.cells.emplace_back(found->second);
        }
    }
    return row;
}

}  // namespace

ClassView classView(const LearnerSummary& summary) {
    std::map<std::string, SkillStats::Tally> tallies;
    std::map<std::string, Judged> judged;
    std::map<std::string, ClassView::MistakeRow> mistakes;
    ClassView view;
    for (const auto* learner : summary.learners()) {
        const SkillStats& stats = learner->second.skills;
        view.answers += stats.answers();
        addSkills(stats, tallies, judged);
        addMistakes(stats, mistakes);
    }
    // The map hands the skills over in byte order, and the stable sort keeps that order between
    // equal shares.
    view.skills.assign(tallies.begin(), tallies.end());
    std::stable_sort(view.skills.begin(), view.skills.end(), [](const auto& a, const auto& b) {
        return a.second.share() < b.second.share();
    });
    for (const auto& [skill, tally] : view.skills) {
        const Judged& judging = judged[skill];
        // More than half must be below: 2 of 4 gives 4 > 4 and is left out, 3 of 4 gives 6 > 4 and
        // is listed. A skill with no judged learner is passed over.
        if (judging.learners > 0 && judging.below * 2 > judging.learners) {
            view.reteach.push_back(skill);
        }
    }
    for (auto& entry : mistakes) {
        view.mistakes.push_back(std::move(entry.second));
    }
    std::stable_sort(view.mistakes.begin(), view.mistakes.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    for (const auto* learner : summary.learners()) {
        view.grid.push_back(gridRow(learner->first, learner->second.skills, view.skills));
    }
    return view;
}

}  // namespace mixdrill
