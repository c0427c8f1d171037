#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "problems/review_rule.h"
#include "records/problem_log.h"

namespace mixdrill {

// How review went in one learner's tests, from their per-problem lines, by
// the rule each test's report follows (TestReview): a miss is known by the
// line a review line stands for (or, for a line that names none, by its numbers).
// Tests without a review line (review off, or nothing it could draw) are
// not counted.
class ReviewOutcomes {
public:
    void add(const ProblemLine& line);
    // Every reviewed test's outcome, summed; none when no test was reviewed.
    std::optional<ReviewOutcome> total() const;

private:
    std::unordered_map<std::string, TestReview> tests_;
};

// "6 of 8 missed problems put right"
std::string reviewOutcomeText(const ReviewOutcome& outcome);

}  // namespace mixdrill
