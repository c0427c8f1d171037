#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
    // A problem's last reply: its number, its place (or order read), and
    // whether it was right.
    struct Reply {
        int number = 0;
        std::int64_t at = 0;
        bool right = false;
    };
    // A test holds a few problems, so lists beat trees here.
    struct Test {
        std::vector<Reply> own;
        std::vector<std::string> putRight;  // the misses a review reply put right
        bool reviewed = false;
    };
    std::unordered_map<std::string, Test> tests_;
    std::int64_t read_ = 0;
};

// "6 of 8 missed problems put right"
std::string reviewOutcomeText(const ReviewOutcome& outcome);

}  // namespace mixdrill
