/*
 * Groups the per-problem lines by test, since a learner's tests can arrive in any order and the
 * marks that matter are known only at the end. Each line updates its test in add(), either as a
 * review reply or as a reply to one of the test's own problems. Nothing is summed until total()
 * walks the tests.
 */
#include "progress/review_outcomes.h"

namespace mixdrill {
namespace {

std::string testKey(const ProblemLine& line) {
    std::string key(line.testStart);
    // Keeps apart two tests that share a starting time but carry different ids.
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
        if (right) {
            // A set, so two right replies to the same miss count once.
            test.putRight.insert(missKey(line));
        }
        return;
    }
    // Without a place, the count of lines read stands in, so a later line wins. With places 7
    // (right) and then 3 (wrong), the reply at 7 stays.
    const std::int64_t at = line.place.value_or(read_);
    auto [reply, made] = test.own.try_emplace(line.number, at, right);
    if (!made && at >= reply->second.first) {
        reply->second = {at, right};
    }
}

std::optional<ReviewOutcome> ReviewOutcomes::total() const {
    std::optional<ReviewOutcome> total;
    for (const auto& [key, test] : tests_) {
        if (!test.reviewed) {
            continue;
        }
        ReviewOutcome outcome{.putRight = static_cast<int>(test.putRight.size())};
        for (const auto& [number, reply] : test.own) {
            outcome.missed += reply.second ? 0 : 1;
        }
        // The sum starts from zero at the first reviewed test, so it stays empty if there is none.
        total = total.value_or(ReviewOutcome{}) += outcome;
    }
    return total;
}

std::string reviewOutcomeText(const ReviewOutcome& outcome) {
    return std::to_string(outcome.putRight) + " of " + std::to_string(outcome.missed) +
           " missed problems put right";
}

}  // namespace mixdrill
