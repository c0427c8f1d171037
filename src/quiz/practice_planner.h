#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "config/practice_goal.h"
#include "problems/draw_source.h"
#include "problems/mastery.h"
#include "problems/problem.h"
#include "problems/problem_settings.h"
#include "problems/random_source.h"
#include "quiz/problem_finder.h"
#include "quiz/review_planner.h"

namespace mixdrill {

// One problem of a practice test, and the miss it stands for, if any.
struct PlannedProblem {
    Problem problem;
    std::optional<LineReference> forMiss;
};

// A skill a test is for, and the learner's level in it as the test begins.
struct FocusSkill {
    Skill skill;
    Level level;

    friend bool operator==(const FocusSkill&, const FocusSkill&) = default;
};

struct PracticePlan {
    std::vector<FocusSkill> focus;  // weakest first
    std::vector<PlannedProblem> problems;
};

// Chooses each practice test's problems for the learner, from their
// estimate (see MasteryRecord) and their open misses, every problem within
// the settings and drawn from the planner's own source.
//
// Each skill of the goal has a need on the test's day: the chance the
// learner does not know it then, forgetting since its latest answer as the
// estimate says; a skill at the goal's level whose delayed check is not yet
// due needs only a share of that (kDoneShare). Problem by problem, the
// skill of greatest need (the first in the goal's order on a tie) is
// chosen, and of kCandidates problems drawn that exercise it, the one whose
// skills need most together, of another kind than the problem before it
// when one is; each skill it exercises then needs less, by the chance the
// problem teaches it (kLearn). So problems go where they are expected to
// teach most, the kinds mixed, and a skill mastered comes back when its
// check is due.
// Open misses come back when due: one from an earlier day comes first (up
// to half the test), the oldest first; one of today stands in for a problem
// whose chosen skill its kind has. A skill the settings cannot give is left
// out of everything.
class PracticePlanner {
public:
    static constexpr std::size_t kMostFocusSkills = 3;
    static constexpr int kCandidates = 12;
    static constexpr double kDoneShare = 0.25;
    // The share of a skill's need left once a problem on it is planned: what
    // its answer is expected to leave unsettled.
    static constexpr double kPlannedShare = 0.7;
    // What being of another kind than the problem before counts for: more
    // than any need (and twice that, a problem whose answer was never shown
    // nor chosen for this test).
    static constexpr double kOtherKind = kSkillCount + 1.0;
    // By how much an answer must show a skill to need more than the plan
    // took it to for the rest of the test to be chosen again.
    static constexpr double kSurprise = 0.05;

    PracticePlanner(DrawSource& source, const ProblemSettings& settings, PracticeGoal goal);

    // The goal's skills these settings never give, in the goal's order.
    const std::vector<Skill>& leftOut() const { return leftOut_; }

    // A test of `count` problems on day `today` (days since 1970-01-01);
    // the misses it takes are taken out of `openMisses`, and each stands in
    // with a problem whose answer the learner was not shown, as review's do.
    PracticePlan plan(const MasteryRecord& mastery, std::vector<MissedProblem>& openMisses,
                      const ShownProblems& shown, int count, std::int64_t today);

    // The plan's problems from `from` on chosen again from the learner's
    // estimate as it is now, those for misses kept, when an answer showed a
    // skill to need more than the plan took it to (a miss where it expected
    // a right answer): practice follows the answers.
    void replan(PracticePlan& plan, std::size_t from, const MasteryRecord& mastery,
                std::int64_t today);

private:
    using Needs = std::array<double, kSkillCount>;
    Needs needsOn(const MasteryRecord& mastery, std::int64_t today) const;
    std::vector<FocusSkill> focusFor(const MasteryRecord& mastery, const Needs& needs) const;
    std::optional<Skill> neediest(const Needs& needs, const std::optional<Skill>& besides) const;
    std::optional<PlannedProblem> likeMiss(std::vector<MissedProblem>& openMisses,
                                           ShownProblems& shownOrChosen,
                                           const std::optional<Skill>& having, std::int64_t before);
    Problem bestFor(const Needs& needs, const std::optional<Problem>& last);
    static bool sameKind(const Problem& a, const Problem& b);
    double needOf(const Problem& problem, const Needs& needs) const;
    bool needsMore(const Needs& now, const Needs& expected) const;
    void taught(const Problem& problem, Needs& needs) const;

    DrawSource& source_;
    ProblemSettings settings_;
    PracticeGoal goal_;
    ProblemFinder finder_;
    std::vector<Skill> reachable_;  // the goal's skills, less those left out
    std::vector<Skill> leftOut_;
    std::vector<Needs> expected_;  // the needs the plan took before each problem
    ShownProblems shownOrChosen_;  // those shown, and those this test chose
};

}  // namespace mixdrill
