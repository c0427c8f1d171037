#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "problems/fraction.h"
#include "problems/problem.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// Review's rules, for the drill that plans review and the summariser that
// tells how it went alike.

// Whether a reply of this verdict had its problem's answer shown: every
// reply judged not right, and one that is not a number (told again under
// --explain, which shows the answer once the problem is answered wrong).
constexpr bool showsTheAnswer(Verdict verdict) {
    return verdict == Verdict::kWrong || verdict == Verdict::kRightValueWrongForm ||
           verdict == Verdict::kNotANumber;
}

// A problem as a number: its operands and its operation. The same for
// operands and a sign as a log line holds them.
std::uint64_t problemKey(const Problem& problem);
std::uint64_t problemKey(Fraction first, char sign, Fraction second);

// The problems whose answers a learner has been shown, by operands and
// sign, and in which order.
class ShownProblems {
public:
    // A reply of this verdict to the problem, after every one noted before.
    void note(const Problem& problem, Verdict verdict);
    void note(Fraction first, char sign, Fraction second, Verdict verdict);
    // When the problem's answer was last shown, in the order noted (lower
    // is longer ago); none when it never was.
    std::optional<std::uint64_t> lastShown(const Problem& problem) const;
    // A problem chosen to be asked before any is answered (a test's stand-ins
    // chosen up front): from now on it counts as the one shown last.
    void hold(const Problem& problem);

private:
    std::unordered_map<std::uint64_t, std::uint64_t> lastShown_;
    std::uint64_t next_ = 0;
};

// Which problem stands for a miss, among problems of its kind offered in the
// order drawn: the first whose answer the learner has never been shown and
// whose answer is none of those shown for the miss; else the first never
// shown (a repeated answer is a lesser repeat than a repeated problem); when
// every one offered has been shown, the one shown longest ago.
class StandInChoice {
public:
    StandInChoice(const ShownProblems& shown, std::vector<Fraction> answersShown)
        : shown_(shown), answersShown_(std::move(answersShown)) {}

    // True when the problem was never shown and its answer is new: it is
    // the one.
    bool offer(const Problem& problem);
    // The best of those offered, when none was the one.
    const std::optional<Problem>& fallback() const { return neverShown_ ? neverShown_ : oldest_; }

private:
    const ShownProblems& shown_;
    std::vector<Fraction> answersShown_;
    std::optional<Problem> neverShown_;
    std::optional<Problem> oldest_;
    std::uint64_t oldestShown_ = 0;
};

// How a test's review went, as its report says: of the problems missed in
// the test, how many a right reply in review, to a problem standing for
// one, put right.
struct ReviewOutcome {
    int putRight = 0;
    int missed = 0;

    ReviewOutcome& operator+=(const ReviewOutcome& other) {
        putRight += other.putRight;
        missed += other.missed;
        return *this;
    }
    friend bool operator==(const ReviewOutcome&, const ReviewOutcome&) = default;
};

// One test's review, followed reply by reply to its outcome: a problem of
// the test's own is missed when its last reply (the one judged) is not
// right; a miss is put right by a right reply in review to a problem that
// stands for it. A test holds a few problems, so lists serve.
class TestReview {
public:
    // A reply to the test's own problem `number`, `at` in the test's order:
    // the latest decides.
    void ownReply(int number, std::int64_t at, Verdict verdict);
    // A reply in review to a problem that stands for `miss`, the miss's
    // key as the caller knows it.
    void reviewReply(std::string miss, Verdict verdict);
    // Whether anything was asked in review.
    bool reviewed() const { return reviewed_; }
    ReviewOutcome outcome() const;

private:
    struct Reply {
        int number = 0;
        std::int64_t at = 0;
        bool right = false;
    };
    std::vector<Reply> own_;
    std::vector<std::string> putRight_;
    bool reviewed_ = false;
};

}  // namespace mixdrill
