#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "problems/review_rule.h"
#include "records/problem_log.h"

namespace mixdrill {

// How review went in one learner's tests, from their per-problem lines, by
// the rule each test's report follows (TestReview): a problem of the test's
// own is missed unless a reply to it was right (the drill asks a problem
// again only after a reply that is no answer), and a miss is put right by a
// right reply in review to a problem standing for it, known by the line it
// names (or, for a line that names none, by its numbers). Tests without a
// review line (review off, or nothing it could draw) are not counted. The
// same in any order of lines, in a few words a test.
class ReviewOutcomes {
public:
    void add(const ProblemLine& line);
    // Starts fetching from memory the slot of the line's test, when it is
    // not the test of the line before.
    void prefetch(const ProblemLine& line) const;
    // Every reviewed test's outcome, summed; none when no test was reviewed.
    std::optional<ReviewOutcome> total() const;

private:
    // One test in 16 bytes: its key, and a word of bits: whether a review
    // line was read, then which of the problems 1 to kInWord of its own were
    // replied to, which of them right, and which misses, by their places 1
    // to kInWord, were put right. What does not fit (a number or place past
    // kInWord, a miss of another test or known by its numbers) is kept
    // beyond, as fingerprints of the test and what it is.
    struct Test {
        std::uint64_t key = 0;  // 0: an empty slot
        std::uint64_t bits = 0;
    };
    static constexpr int kInWord = 21;
    static constexpr std::uint64_t kReviewed = 1;
    static constexpr unsigned kReplied = 1;  // where each part's bit 1 is
    static constexpr unsigned kRight = kReplied + kInWord;
    static constexpr unsigned kPutRight = kRight + kInWord;

    static std::uint64_t keyOf(const ProblemLine& line);
    Test& testOf(std::uint64_t key);
    void grow();

    std::vector<Test> tests_;  // made on the first line: most learners have few tests
    std::size_t used_ = 0;
    std::size_t last_ = 0;  // the slot of the test met last: a test's lines come together
    // Fingerprints of (test, what) beyond the words: replies, replies
    // right, and misses put right that no bit holds, each kind apart.
    std::unordered_set<std::uint64_t> beyond_;
    int putRightBeyond_ = 0;
    void putRightBeyond(std::uint64_t miss);
};

}  // namespace mixdrill
