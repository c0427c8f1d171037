#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "problems/review_rule.h"
#include "records/problem_log.h"

namespace mixdrill {

// How review went in one learner's tests, from their per-problem lines, as
// each test's report said it: a problem of the test's own is missed when
// its last reply (the one judged) is not right; a miss is put right by a
// right reply in review to a problem standing for it. Tests without a
// review line (review off, or nothing it could draw) are not counted.
class ReviewOutcomes {
public:
    void add(const ProblemLine& line);
    // Every reviewed test's outcome, summed; none when no test was reviewed.
    std::optional<ReviewOutcome> total() const;

private:
    struct Test {
        // Each problem's last reply: its place (or order read) and whether
        // it was right.
        std::map<int, std::pair<std::int64_t, bool>> own;
        std::set<std::string> putRight;  // the misses a review reply put right
        bool reviewed = false;
    };
    std::unordered_map<std::string, Test> tests_;
    std::int64_t read_ = 0;
};

// "6 of 8 missed problems put right"
std::string reviewOutcomeText(const ReviewOutcome& outcome);

}  // namespace mixdrill
