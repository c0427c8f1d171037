#include "quiz/practice_planner.h"

#include <algorithm>
#include <utility>

#include "problems/form_mistake.h"
#include "problems/problem_generator.h"

namespace mixdrill {
namespace {

// The skills these settings never give, found with a source of its own so
// that the plan's draws do not depend on the search.
std::vector<Skill> skillsNeverGiven(const ProblemSettings& settings,
                                    const std::vector<Skill>& skills) {
    RandomSource probe;
    ProblemFinder finder(probe, settings);
    std::vector<Skill> never;
    for (const Skill skill : skills) {
        if (!finder.exercising(skill)) {
            never.push_back(skill);
        }
    }
    return never;
}

}  // namespace

PracticePlanner::PracticePlanner(DrawSource& source, const ProblemSettings& settings,
                                 PracticeGoal goal)
    : source_(source),
      settings_(settings),
      goal_(std::move(goal)),
      finder_(source, settings),
      leftOut_(skillsNeverGiven(settings, goalSkills(goal_))) {
    for (const Skill skill : goalSkills(goal_)) {
        if (std::find(leftOut_.begin(), leftOut_.end(), skill) == leftOut_.end()) {
            reachable_.push_back(skill);
        }
    }
}

PracticePlan PracticePlanner::plan(const MasteryRecord& mastery,
                                   std::vector<MissedProblem>& openMisses,
                                   const ShownProblems& shown, int count, std::int64_t today) {
    PracticePlan plan;
    plan.focus = focusFor(mastery);
    const std::vector<Skill> fresh = keptFresh(mastery, today);
    addLikeMisses(openMisses, shown, std::min(kMostMissesPerTest, count / 4), plan.problems);
    const int freshCount = fresh.empty() ? 0 : count / 5;
    const int focusCount = count - freshCount - static_cast<int>(plan.problems.size());
    // The weakest takes the first half; the others the rest, in turn.
    const int firstHalf = (focusCount + 1) / 2;
    const std::size_t others = plan.focus.empty() ? 0 : plan.focus.size() - 1;
    for (int slot = 0; slot < focusCount && !plan.focus.empty(); ++slot) {
        const std::size_t which = slot < firstHalf || others == 0
                                      ? 0
                                      : 1 + static_cast<std::size_t>(slot - firstHalf) % others;
        addExercising(plan.focus[which].skill, plan.problems);
    }
    while (static_cast<int>(plan.problems.size()) < count) {
        if (fresh.empty() && reachable_.empty()) {
            plan.problems.push_back({ProblemGenerator(source_, settings_).next(), std::nullopt});
            continue;
        }
        const std::vector<Skill>& from = fresh.empty() ? reachable_ : fresh;
        addExercising(from[static_cast<std::size_t>(source_.draw()) % from.size()], plan.problems);
    }
    shuffle(plan.problems);
    return plan;
}

std::vector<FocusSkill> PracticePlanner::focusFor(const MasteryRecord& mastery) const {
    std::vector<FocusSkill> focus;
    for (const Skill skill : reachable_) {
        const Level level = mastery.levelOf(skill).level;
        if (level < goal_.until) {
            focus.push_back({skill, level});
        }
    }
    const auto recentMisses = [&mastery](Skill skill) {
        return std::min(mastery.levelOf(skill).answers, kRecentAnswers) -
               mastery.recentRight(skill);
    };
    std::stable_sort(focus.begin(), focus.end(), [&](const FocusSkill& a, const FocusSkill& b) {
        const int aMisses = recentMisses(a.skill);
        const int bMisses = recentMisses(b.skill);
        return aMisses != bMisses ? aMisses > bMisses : a.level < b.level;
    });
    focus.resize(std::min(focus.size(), kMostFocusSkills));
    return focus;
}

std::vector<Skill> PracticePlanner::keptFresh(const MasteryRecord& mastery,
                                              std::int64_t today) const {
    std::vector<Skill> fresh;
    std::vector<Skill> due;
    for (const Skill skill : reachable_) {
        const SkillLevel level = mastery.levelOf(skill);
        if (level.level >= goal_.until) {
            fresh.push_back(skill);
            if (level.dueDay && *level.dueDay <= today) {
                due.push_back(skill);
            }
        }
    }
    return due.empty() ? fresh : due;
}

void PracticePlanner::addLikeMisses(std::vector<MissedProblem>& openMisses,
                                    const ShownProblems& shown, int most,
                                    std::vector<PlannedProblem>& problems) {
    int taken = 0;
    // All are chosen before any is answered: each one chosen is held, so
    // that two never stand in as the same problem.
    ShownProblems shownOrChosen = shown;
    for (auto miss = openMisses.begin(); miss != openMisses.end() && taken < most;) {
        const Problem missed = problemOf(miss->first, miss->sign, miss->second);
        if (auto fresh = finder_.like(missed.operation, skillsOf(missed), {answerOf(missed)},
                                      shownOrChosen)) {
            shownOrChosen.hold(*fresh);
            problems.push_back({*fresh, miss->line});
            miss = openMisses.erase(miss);
            ++taken;
        } else {
            ++miss;  // a kind these settings cannot draw waits
        }
    }
}

void PracticePlanner::addExercising(Skill skill, std::vector<PlannedProblem>& problems) {
    auto found = finder_.exercising(skill);
    problems.push_back(
        {found ? *found : ProblemGenerator(source_, settings_).next(), std::nullopt});
}

// The order is drawn first, then the problems are copied in it.
void PracticePlanner::shuffle(std::vector<PlannedProblem>& problems) {
    std::vector<std::size_t> order(problems.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        order[place] = place;
    }
    for (std::size_t last = order.size(); last > 1; --last) {
        std::swap(order[last - 1], order[static_cast<std::size_t>(source_.draw()) % last]);
    }
    std::vector<PlannedProblem> shuffled;
    shuffled.reserve(problems.size());
    for (const std::size_t place : order) {
        shuffled.push_back(problems[place]);
    }
    problems.swap(shuffled);
}

}  // namespace mixdrill
