/*
 * Remembers in what order problems had their answers shown, chooses a problem to stand for a
 * missed one, and counts how a test's review went. Problems are looked up by problemKey, so one
 * noted from operands and a sign is found again as a Problem. StandInChoice holds a reference to
 * its ShownProblems, which must outlive it.
 */
#include "problems/review_rule.h"

#include <algorithm>

namespace mixdrill {

std::uint64_t problemKey(const Problem& problem) {
    // The operation in the top bit, which no operand's part reaches.
    const bool subtracts = problem.operation == Operation::kSubtract;
    return packedOperands(problem.first, problem.second) | (subtracts ? std::uint64_t{1} << 63 : 0);
}

std::uint64_t problemKey(Fraction first, char sign, Fraction second) {
    return problemKey(problemOf(first, sign, second));
}

void ShownProblems::note(const Problem& problem, Verdict verdict) {
    if (showsTheAnswer(verdict)) {
        // A problem shown again gets a new, higher number, so only its latest showing counts.
        lastShown_[problemKey(problem)] = next_++;
    }
}

void ShownProblems::note(Fraction first, char sign, Fraction second, Verdict verdict) {
    note(problemOf(first, sign, second), verdict);
}

std::optional<std::uint64_t> ShownProblems::lastShown(const Problem& problem) const {
    const auto found = lastShown_.find(problemKey(problem));
    return found == lastShown_.end() ? std::nullopt : std::optional(found->second);
}

void ShownProblems::hold(const Problem& problem) {
    lastShown_[problemKey(problem)] = next_++;
}

bool StandInChoice::offer(const Problem& problem) {
    const auto shown = shown_.lastShown(problem);
    if (!shown) {
        if (std::find(answersShown_.begin(), answersShown_.end(), answerOf(problem)) ==
            answersShown_.end()) {
            return true;
        }
        // Only the first such problem is kept, and fallback() prefers it to any problem shown
        // before.
        if (!neverShown_) {
            neverShown_.emplace(problem);
        }
        return false;
    }
    // oldestShown_ means nothing until oldest_ is set, so the first shown problem is taken
    // whatever its number.
    if (!oldest_ || *shown < oldestShown_) {
        oldest_.emplace(problem);
        oldestShown_ = *shown;
    }
    return false;
}

void TestReview::ownReply(int number, std::int64_t at, Verdict verdict) {
    const bool right = verdict == Verdict::kRight;
    const auto reply = std::find_if(own_.begin(), own_.end(),
                                    [number](const Reply& own) { return own.number == number; });
    if (reply == own_.end()) {
        // Replies may come in any order: an earlier one arriving late is ignored, and of two at
        // the same place the later call wins.
        own_.push_back({number, at, right});
    } else if (at >= reply->at) {
        *reply = {number, at, right};
    }
}

void TestReview::reviewReply(std::string miss, Verdict verdict) {
    reviewed_ = true;
    // Each miss is listed once however many right replies it gets, and a later wrong reply does
    // not take it off.
    if (verdict == Verdict::kRight &&
        std::find(putRight_.begin(), putRight_.end(), miss) == putRight_.end()) {
        putRight_.push_back(std::move(miss));
    }
}

ReviewOutcome TestReview::outcome() const {
    ReviewOutcome outcome{.putRight = static_cast<int>(putRight_.size())};
    for (const Reply& reply : own_) {
        outcome.missed += reply.right ? 0 : 1;
    }
    return outcome;
}

}  // namespace mixdrill
