#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "problems/mastery.h"
#include "progress/class_view.h"
#include "progress/learner_summary.h"
#include "progress/level_view.h"

namespace mixdrill {

// One learner as every output shows them: the spelling shown, what the
// logs gave of them, and their level in each skill.
struct LearnerReport {
    const std::string* name = nullptr;
    const LearnerStats* stats = nullptr;
    SkillLevels levels;  // in the order of kAllSkills
    // The files their tests and answers came from, in the order read, and
    // how many more there were (LearnerSources::kKept are named).
    std::vector<const LogSource*> sources;
    std::int64_t otherSources = 0;
};

// The class as every output shows it, worked out once a run from what the
// logs gave: each writer (the table, the skills' text, the JSON, the page)
// takes this and works nothing out again.
struct ClassReport {
    ClassTotals totals;
    // Sorted by name, in byte order: those with tests, and those known only
    // from the per-problem log.
    std::vector<LearnerReport> learners;
    // Those of `learners` with tests.
    std::vector<const LearnerReport*> tested;
    // The class as a whole, from its learners' answers.
    ClassView classView;
    LevelView levelView;
    std::vector<std::string> absent;      // see LearnerSummary::absentLearners
    std::vector<std::string> notStarted;  // see LearnerSummary::notStartedLearners
    std::vector<std::string> unlisted;    // see LearnerSummary::unlistedLearners
    bool problemLogRead = false;
    bool hasAnswers = false;
    bool datesChosen = false;
    bool hasClassList = false;

    // The learner `name` is a spelling of, if any.
    const LearnerReport* learnerNamed(std::string_view name) const;
};

ClassReport classReportOf(const LearnerSummary& summary);

// A learner's hint figures as the outputs word them: "3 of 5 (unlike
// denominators 2 of 3, borrowing 1 of 2)", how often a hint led to a right
// second try, in all and per skill.
std::string hintFiguresText(const HintStats& hints);

// A learner's files as the outputs word them: "records.txt (root),
// ada.problems.jsonl (ada)", then ", and 3 more files" past those named;
// each path and login through `shown`.
std::string sourcesText(const LearnerReport& learner,
                        const std::function<std::string(std::string_view)>& shown);

}  // namespace mixdrill
