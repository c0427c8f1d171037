#include "progress/review_outcomes.h"

#include <algorithm>

namespace mixdrill {
namespace {

std::string testKey(const ProblemLine& line) {
    std::string key(line.testStart);
    if (line.testId) {
        key += ' ' + testIdText(*line.testId);
    }
    return key;
}

// The miss a review line stands for: the line it names, or before format 3,
// the numbers it was asked again with.
std::string missKey(const ProblemLine& line) {
    if (!line.forMiss) {
        return std::to_string(problemKey(line.first, line.sign, line.second));
    }
    std::string key(line.forMissTestStart);
    key += ' ' + std::to_string(line.forMissPlace);
    if (line.forMissTestId) {
        key += ' ' + testIdText(*line.forMissTestId);
    }
    return key;
}

}  // namespace

void ReviewOutcomes::add(const ProblemLine& line) {
    Test& test = tests_[testKey(line)];
    const bool right = line.verdict == Verdict::kRight;
    ++read_;
    if (line.review) {
        test.reviewed = true;
        std::string miss = right ? missKey(line) : std::string();
        if (right &&
            std::find(test.putRight.begin(), test.putRight.end(), miss) == test.putRight.end()) {
            test.putRight.push_back(std::move(miss));
        }
        return;
    }
    const std::int64_t at = line.place.value_or(read_);
    const auto reply = std::find_if(test.own.begin(), test.own.end(),
                                    [&](const Reply& own) { return own.number == line.number; });
    if (reply == test.own.end()) {
        test.own.push_back({line.number, at, right});
    } else if (at >= reply->at) {
        *reply = {line.number, at, right};
    }
}

std::optional<ReviewOutcome> ReviewOutcomes::total() const {
    std::optional<ReviewOutcome> total;
    for (const auto& [key, test] : tests_) {
        if (!test.reviewed) {
            continue;
        }
        ReviewOutcome outcome{.putRight = static_cast<int>(test.putRight.size())};
        for (const Reply& reply : test.own) {
            outcome.missed += reply.right ? 0 : 1;
        }
        total = total.value_or(ReviewOutcome{}) += outcome;
    }
    return total;
}

std::string reviewOutcomeText(const ReviewOutcome& outcome) {
    return std::to_string(outcome.putRight) + " of " + std::to_string(outcome.missed) +
           " missed problems put right";
}

}  // namespace mixdrill
