#include "history/review_outcomes.h"

namespace mixdrill {
namespace {

std::string testKey(const ProblemLine& line) {
    std::string key(line.testStart);
    if (line.testId) {
        key += ' ' + testIdText(*line.testId);
    }
    return key;
}

// The miss a review line stands for: the line it names, or for a line that
// names none, the numbers it was asked again with.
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
    TestReview& test = tests_[testKey(line)];
    if (line.review) {
        test.reviewReply(missKey(line), line.verdict);
    } else if (!line.secondTry) {
        // A second try after a hint leaves the problem missed, as the
        // grade has it.
        test.ownReply(line.number, line.placeInTest, line.verdict);
    }
}

std::optional<ReviewOutcome> ReviewOutcomes::total() const {
    std::optional<ReviewOutcome> total;
    for (const auto& [key, test] : tests_) {
        if (test.reviewed()) {
            total = total.value_or(ReviewOutcome{}) += test.outcome();
        }
    }
    return total;
}

std::string reviewOutcomeText(const ReviewOutcome& outcome) {
    return std::to_string(outcome.putRight) + " of " + std::to_string(outcome.missed) +
           " missed problems put right";
}

}  // namespace mixdrill
