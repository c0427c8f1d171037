#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "problems/fraction.h"
#include "problems/mastery.h"
#include "problems/review_rule.h"
#include "records/problem_log.h"

namespace mixdrill {

// Review's plan, rebuilt from the per-problem log alone: a wrong line makes
// a miss, unless it stands for one, which then goes to the back of the
// queue; a miss leaves it after two right answers to problems that stand
// for it. A line that asked a miss again with its own numbers (as the reader
// says of older lines) answers a miss with the same numbers.

// A problem the learner missed and has not since answered right twice, and
// the line it was missed on.
struct MissedProblem {
    Fraction first;
    char sign = '+';
    Fraction second;
    LineReference line;

    friend bool operator==(const MissedProblem&, const MissedProblem&) = default;
};

// What review found in the log: the problems still to master, oldest miss
// first, the problems the learner has been shown the answers to, the learner's levels from their
// first answers, and why the log could not be read, if it could not. A missing log has none and no
// error; anything but a regular file, and a log openLog will not use (a link another account may
// have planted), is refused unread.
struct ReviewQueue {
    std::vector<MissedProblem> problems;
    ShownProblems shown;  // every problem whose answer the learner was shown
    MasteryRecord mastery;
    std::string error;
    std::int64_t firstNewerLine = 0;  // of a newer version's lines, as LearnerLog's
};
ReviewQueue problemsToReview(const std::filesystem::path& path, std::string_view learner);

}  // namespace mixdrill
