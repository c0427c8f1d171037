#include "quiz/practice_planner.h"

#include <algorithm>
#include <utility>

#include "problems/form_mistake.h"
#include "problems/problem_generator.h"
#include "records/local_time.h"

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
    // reachable_ keeps the goal's order, which later settles ties between equally weak skills.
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
    Needs needs = needsOn(mastery, today);
    plan.focus = focusFor(mastery, needs);
    // All are chosen before any is answered: each one chosen is held, so
    // that two never stand in as the same problem.
    shownOrChosen_ = shown;
    ShownProblems& shownOrChosen = shownOrChosen_;
    std::optional<Problem> last;
    expected_.clear();
    const auto take = [&](const PlannedProblem& planned) {
        expected_.push_back(needs);
        shownOrChosen.hold(planned.problem);
        taught(planned.problem, needs);
        last = planned.problem;
        plan.problems.push_back(planned);
    };
    while (static_cast<int>(plan.problems.size()) < count / 2) {
        const auto due = likeMiss(openMisses, shownOrChosen, std::nullopt, today);
        if (!due) {
            break;
        }
        take(*due);
    }
    while (static_cast<int>(plan.problems.size()) < count) {
        const std::optional<Skill> skill = neediest(needs, std::nullopt);
        const auto standIn =
            skill ? likeMiss(openMisses, shownOrChosen, skill, today + 1) : std::nullopt;
        take(standIn ? *standIn : PlannedProblem{bestFor(needs, last), std::nullopt});
    }
    return plan;
}

void PracticePlanner::replan(PracticePlan& plan, std::size_t from, const MasteryRecord& mastery,
                             std::int64_t today) {
    Needs needs = needsOn(mastery, today);
    if (from >= plan.problems.size() || from >= expected_.size() ||
        !needsMore(needs, expected_[from])) {
        return;
    }
    // Right answers within a test take no skill out of it.
    for (std::size_t i = 0; i < kSkillCount; ++i) {
        needs.at(i) = std::max(needs.at(i), expected_[from].at(i));
    }
    for (std::size_t i = from; i < plan.problems.size(); ++i) {
        if (plan.problems[i].forMiss) {
            taught(plan.problems[i].problem, needs);
        }
    }
    std::optional<Problem> last;
    if (from > 0 && from <= plan.problems.size()) {
        last = plan.problems[from - 1].problem;
    }
    for (std::size_t i = from; i < plan.problems.size(); ++i) {
        PlannedProblem& planned = plan.problems[i];
        expected_[i] = needs;
        if (!planned.forMiss) {
            planned.problem = bestFor(needs, last);
            shownOrChosen_.hold(planned.problem);
            taught(planned.problem, needs);
        }
        last = planned.problem;
    }
}

// A problem's kind: its operation and its skills.
bool PracticePlanner::sameKind(const Problem& a, const Problem& b) {
    return a.operation == b.operation && skillsOf(a) == skillsOf(b);
}

// Whether an answer showed a skill to need more than the plan took it to.
bool PracticePlanner::needsMore(const Needs& now, const Needs& expected) const {
    return std::any_of(reachable_.begin(), reachable_.end(), [&](Skill skill) {
        const auto i = static_cast<std::size_t>(skill);
        return now.at(i) > expected.at(i) + kSurprise;
    });
}

PracticePlanner::Needs PracticePlanner::needsOn(const MasteryRecord& mastery,
                                                std::int64_t today) const {
    Needs needs{};
    for (const Skill skill : reachable_) {
        const SkillLevel level = mastery.levelOf(skill);
        const bool checkDue = level.dueDay && *level.dueDay <= today;
        const double need = 1 - mastery.knownOn(skill, today);
        needs.at(static_cast<std::size_t>(skill)) =
            level.level >= goal_.until && !checkDue ? need * kDoneShare : need;
    }
    return needs;
}

// The skills below the goal's level or due for their check, the neediest
// first, as the test begins.
std::vector<FocusSkill> PracticePlanner::focusFor(const MasteryRecord& mastery,
                                                  const Needs& needs) const {
    std::vector<FocusSkill> focus;
    for (const Skill skill : reachable_) {
        const SkillLevel level = mastery.levelOf(skill);
        if (level.level < goal_.until) {
            focus.push_back({skill, level.level});
        }
    }
    std::stable_sort(focus.begin(), focus.end(),
                     [&needs](const FocusSkill& a, const FocusSkill& b) {
                         return needs.at(static_cast<std::size_t>(a.skill)) >
                                needs.at(static_cast<std::size_t>(b.skill));
                     });
    focus.resize(std::min(focus.size(), kMostFocusSkills));
    return focus;
}

// The skill of greatest need, after those given (the first in the goal's
// order on a tie).
std::optional<Skill> PracticePlanner::neediest(const Needs& needs,
                                               const std::optional<Skill>& besides) const {
    std::optional<Skill> found;
    for (const Skill skill : reachable_) {
        if (skill != besides && (!found || needs.at(static_cast<std::size_t>(skill)) >
                                               needs.at(static_cast<std::size_t>(*found)))) {
            found = skill;
        }
    }
    return found;
}

// The oldest open miss made before the day `before` (and of a kind that
// has the skill, if one is given) that these settings can draw a problem
// like; a kind they cannot draw waits.
std::optional<PlannedProblem> PracticePlanner::likeMiss(std::vector<MissedProblem>& openMisses,
                                                        ShownProblems& shownOrChosen,
                                                        const std::optional<Skill>& having,
                                                        std::int64_t before) {
    for (auto miss = openMisses.begin(); miss != openMisses.end(); ++miss) {
        const auto missedOn = parseIsoLocalTime(miss->line.testStart);
        const Problem missed = problemOf(miss->first, miss->sign, miss->second);
        if ((missedOn && missedOn->daysSinceEpoch() >= before) ||
            (having && !exercises(missed, *having))) {
            continue;
        }
        if (auto fresh = finder_.like(missed.operation, skillsOf(missed), {answerOf(missed)},
                                      shownOrChosen)) {
            shownOrChosen.hold(*fresh);
            PlannedProblem planned{*fresh, miss->line};
            openMisses.erase(miss);
            return planned;
        }
    }
    return std::nullopt;
}

// Of kCandidates problems for each of the two skills of greatest need, the
// one whose skills need most together, of another kind than the problem
// before it when one is.
Problem PracticePlanner::bestFor(const Needs& needs, const std::optional<Problem>& last) {
    const std::optional<Skill> first = neediest(needs, std::nullopt);
    const std::optional<Skill> second = neediest(needs, first);
    std::optional<Problem> best;
    double bestNeed = -1;
    for (const auto& skill : {first, second}) {
        for (int drawn = 0; skill && drawn < kCandidates; ++drawn) {
            const auto found = finder_.exercising(*skill);
            if (!found) {
                break;
            }
            const bool again = last && sameKind(*found, *last);
            const bool seen = shownOrChosen_.lastShown(*found).has_value();
            const double need =
                needOf(*found, needs) + (again ? 0 : kOtherKind) + (seen ? 0 : 2 * kOtherKind);
            if (need > bestNeed) {
                best = found;
                bestNeed = need;
            }
        }
    }
    return best ? *best : ProblemGenerator(source_, settings_).next();
}

double PracticePlanner::needOf(const Problem& problem, const Needs& needs) const {
    double need = 0;
    for (const Skill skill : reachable_) {
        if (exercises(problem, skill)) {
            need += needs.at(static_cast<std::size_t>(skill));
        }
    }
    return need;
}

void PracticePlanner::taught(const Problem& problem, Needs& needs) const {
    for (const Skill skill : reachable_) {
        if (exercises(problem, skill)) {
            needs.at(static_cast<std::size_t>(skill)) *= kPlannedShare;
        }
    }
}

}  // namespace mixdrill
