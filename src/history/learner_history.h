#pragma once

#include "history/hint_stats.h"
#include "history/learner_levels.h"
#include "history/logged_answer.h"
#include "history/review_outcomes.h"
#include "history/skill_stats.h"
#include "history/skill_weeks.h"
#include "records/problem_log.h"

namespace mixdrill {

// All that one learner's answers in the per-problem log are kept for, for
// every figure the summary and practice give: what the figures need, not
// the answers themselves, and the same whatever order the lines and logs
// are read in. Every part counts first answers by the one credit rule
// (firstAnswerIn), so that a skill's accuracy, level and counts come from
// the same answers.
struct LearnerHistory {
    SkillStats skills;      // accuracy, mistakes and problems missed
    ReviewOutcomes review;  // how review went
    SkillWeeks weeks;       // each skill week by week
    LearnerLevels levels;   // the mastery model's levels
    HintStats hints;        // second tries after a hint

    // A line of the learner's, read once (repeats are the reader's to
    // leave out).
    void addAnswer(const ProblemLine& line) {
        skills.prefetch(line);
        review.prefetch(line);
        const auto counts = firstAnswerIn(line);
        review.add(line);
        weeks.add(line, counts);
        levels.add(line, counts);
        hints.add(line, counts);
        skills.add(line, counts);
    }
};

}  // namespace mixdrill
