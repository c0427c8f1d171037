/*
 * Tallies, over the tests that were reviewed, the problems missed and the misses put right,
 * whatever order the lines come in. Each test has a slot in an open-addressed table, with one word
 * of bits for problems numbered up to kInWord; higher numbers, and misses of other tests or known
 * by their numbers alone, go as fingerprints into the shared set beyond_. add() only marks what it
 * sees, so a repeated line changes nothing, and total() does the counting.
 */
#include "history/review_outcomes.h"

#include <bit>
#include <functional>
#include <string_view>

#include "history/key_mix.h"
#include "records/problem_count.h"

namespace mixdrill {
namespace {

// The bits from `from` on, `count` of them.
std::uint64_t bitsOf(std::uint64_t word, unsigned from, unsigned count) {
    // `count` must stay below 64, the width of the word. For example, bitsOf(52, 2, 3) shifts
    // 110100 to 1101 and keeps the low three bits, 101.
    return (word >> from) & ((std::uint64_t{1} << count) - 1);
}

// What a fingerprint of the test says each kind of thing is.
enum Beyond : std::uint64_t {
    kOwnNumber = 1,
    kOwnNumberRight,
    kMissPlace,
    kMissOfAnother,
    kMissByNumbers
};

// Folding in the kind gives the same number different keys as a reply, a right reply and a miss's
// place.
std::uint64_t beyondKey(std::uint64_t test, Beyond kind, std::uint64_t what) {
    return folded(folded(test, kind), what);
}

}  // namespace

ReviewOutcomes::Test& ReviewOutcomes::testOf(std::uint64_t key) {
    if (tests_.empty()) {
        tests_.resize(8);
    }
    if (tests_[last_].key == key) {
        return tests_[last_];
    }
    // Grows at three quarters full, so a probe always meets an empty slot and ends. With 8 slots
    // and 6 used, 7 * 4 exceeds 8 * 3 and the table doubles first. Doubling from 8 keeps the size
    // a power of two, as the mask needs. Growing moves the slots, so a reference from an earlier
    // call no longer holds.
    if ((used_ + 1) * 4 > tests_.size() * 3) {
        grow();
    }
    const std::size_t mask = tests_.size() - 1;
    std::size_t at = scrambled(key) & mask;
    while (tests_[at].key != 0 && tests_[at].key != key) {
        at = (at + 1) & mask;
    }
    if (tests_[at].key == 0) {
        tests_[at].key = key;
        ++used_;
    }
    last_ = at;
    return tests_[at];
}

void ReviewOutcomes::putRightBeyond(std::uint64_t miss) {
    putRightBeyond_ += beyond_.insert(miss).second ? 1 : 0;
}

void ReviewOutcomes::grow() {
    std::vector<Test> old(tests_.size() * 2);
    old.swap(tests_);
    const std::size_t mask = tests_.size() - 1;
    for (const Test& test : old) {
        if (test.key == 0) {
            continue;
        }
        std::size_t at = scrambled(test.key) & mask;
        while (tests_[at].key != 0) {
            at = (at + 1) & mask;
        }
        tests_[at] = test;
    }
    // The slot remembered has moved; any index will do, since testOf compares the key there before
    // using it.
    last_ = 0;
}

// The test's fingerprint from the reader, which tells a learner's tests
// apart as well as their starts and identities do; never 0.
std::uint64_t ReviewOutcomes::keyOf(const ProblemLine& line) {
    // A key of 0 marks an empty slot, so it becomes 1.
    return line.testKey == 0 ? 1 : line.testKey;
}

void ReviewOutcomes::prefetch(const ProblemLine& line) const {
    const std::uint64_t key = keyOf(line);
    if (!tests_.empty() && tests_[last_].key != key) {
        __builtin_prefetch(&tests_[scrambled(key) & (tests_.size() - 1)]);
    }
}

void ReviewOutcomes::add(const ProblemLine& line) {
    const std::uint64_t key = keyOf(line);
    Test& test = testOf(key);
    const bool right = line.verdict == Verdict::kRight;
    if (line.review) {
        // Set for a wrong reply too: a test reviewed without success still has its misses counted.
        test.bits |= kReviewed;
        if (!right) {
            return;
        }
        const bool ofThisTest = line.forMiss && line.forMissTestStart == line.testStart &&
                                line.forMissTestId == line.testId;
        if (ofThisTest && line.forMissPlace <= kInWord) {
            test.bits |= std::uint64_t{1} << (kPutRight + line.forMissPlace - 1);
        } else if (ofThisTest) {
            putRightBeyond(beyondKey(key, kMissPlace, line.forMissPlace));
        } else if (line.forMiss) {
            const std::uint64_t other =
                testKeyOf(line.learner, line.forMissTestStart, line.forMissTestId);
            putRightBeyond(beyondKey(key, kMissOfAnother, folded(other, line.forMissPlace)));
        } else {
            putRightBeyond(
                beyondKey(key, kMissByNumbers, problemKey(line.first, line.sign, line.second)));
        }
        return;
    }
    // A second try after a hint leaves the problem missed, as the grade
    // has it.
    if (line.secondTry) {
        return;
    }
    if (line.number <= kInWord) {
        const auto at = static_cast<unsigned>(line.number - 1);
        // Problem 3 sets bit kReplied + 2, and kRight + 2 as well if right.
        test.bits |= std::uint64_t{1} << (kReplied + at);
        test.bits |= right ? std::uint64_t{1} << (kRight + at) : 0;
        return;
    }
    beyond_.insert(beyondKey(key, kOwnNumber, line.number));
    if (right) {
        beyond_.insert(beyondKey(key, kOwnNumberRight, line.number));
    }
}

std::optional<ReviewOutcome> ReviewOutcomes::total() const {
    std::optional<ReviewOutcome> total;
    for (const Test& test : tests_) {
        if (test.key == 0 || (test.bits & kReviewed) == 0) {
            continue;
        }
        ReviewOutcome outcome;
        // Missed is replied to but never right: replies 111 with rights 101 leave 010, one miss.
        outcome.missed = std::popcount(bitsOf(test.bits, kReplied, kInWord) &
                                       ~bitsOf(test.bits, kRight, kInWord));
        outcome.putRight = std::popcount(bitsOf(test.bits, kPutRight, kInWord));
        // Fingerprints cannot be listed by test, so each higher number is looked up in turn,
        // unless the set is empty.
        for (std::int64_t number = kInWord + 1; !beyond_.empty() && number <= kMostProblemsInATest;
             ++number) {
            outcome.missed +=
                beyond_.contains(beyondKey(test.key, kOwnNumber, number)) &&
                        !beyond_.contains(beyondKey(test.key, kOwnNumberRight, number))
                    ? 1
                    : 0;
        }
        // Stays empty until a reviewed test is found, which tells no review from a review with
        // nothing put right.
        total = total.value_or(ReviewOutcome{}) += outcome;
    }
    if (total) {
        // Each such miss put right belongs to a test reviewed: a right review
        // line marked it so.
        total->putRight += putRightBeyond_;
    }
    return total;
}

}  // namespace mixdrill
