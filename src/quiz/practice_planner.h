#pragma once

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

// Chooses each practice test's problems for the learner, from their levels
// and their open misses, every problem within the settings and drawn from
// the planner's own source.
//
// A test of N problems holds, mixed in an order drawn at random:
// - up to N/4 (at most kMostMissesPerTest) problems like open misses, the
//   oldest first, as review would ask them;
// - N/5 problems for skills already at the goal's level, kept fresh, each
//   for one of them at random (none when no skill is there yet);
// - the rest for the focus: the goal's skills below its level, weakest
//   first (the most misses among their last ten answers, then the lowest
//   level, then in the goal's order: a skill seen missed comes before one
//   not yet seen), at most kMostFocusSkills of them. The weakest has half
//   of these problems, rounded up; the others share the rest in turn.
// A skill the settings cannot give is left out of everything; with no skill
// to focus on, the focus's problems keep skills fresh too.
class PracticePlanner {
public:
    static constexpr int kMostMissesPerTest = 2;
    static constexpr std::size_t kMostFocusSkills = 3;

    PracticePlanner(DrawSource& source, const ProblemSettings& settings, PracticeGoal goal);

    // The goal's skills these settings never give, in the goal's order.
    const std::vector<Skill>& leftOut() const { return leftOut_; }

    // A test of `count` problems; the misses it takes are taken out of
    // `openMisses`, and each stands in with a problem whose answer the
    // learner was not shown, as review's do.
    // `today` is the day the test is done, as days since 1970-01-01: the
    // delayed checks due by then come first among the skills kept fresh.
    PracticePlan plan(const MasteryRecord& mastery, std::vector<MissedProblem>& openMisses,
                      const ShownProblems& shown, int count, std::int64_t today);

private:
    std::vector<FocusSkill> focusFor(const MasteryRecord& mastery) const;
    std::vector<Skill> keptFresh(const MasteryRecord& mastery, std::int64_t today) const;
    void addLikeMisses(std::vector<MissedProblem>& openMisses, const ShownProblems& shown, int most,
                       std::vector<PlannedProblem>& problems);
    void addExercising(Skill skill, std::vector<PlannedProblem>& problems);
    void shuffle(std::vector<PlannedProblem>& problems);

    DrawSource& source_;
    ProblemSettings settings_;
    PracticeGoal goal_;
    ProblemFinder finder_;
    std::vector<Skill> reachable_;  // the goal's skills, less those left out
    std::vector<Skill> leftOut_;
};

}  // namespace mixdrill
