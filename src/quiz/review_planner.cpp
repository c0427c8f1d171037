#include "quiz/review_planner.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "history/key_mix.h"
#include "history/learner_log.h"

namespace mixdrill {
namespace {

// A line by its test and place, as a fingerprint; a test's identity, where
// the line has one, tells apart two tests that began in the same second.
std::uint64_t keyOf(std::string_view testStart, std::int64_t place,
                    std::optional<std::uint64_t> testId) {
    std::uint64_t key = scrambled(std::hash<std::string_view>{}(testStart));
    key = scrambled(key ^ static_cast<std::uint64_t>(place));
    return testId ? scrambled(key ^ scrambled(*testId)) : key;
}

// Follows one learner's misses through the log, in order.
class MissTracker {
public:
    void answer(const LoggedAnswer& line) {
        const bool right = line.verdict == Verdict::kRight;
        if (line.forMiss) {
            const auto found =
                pending_.find(keyOf(line.forMissTestStart, line.forMissPlace, line.forMissTestId));
            if (found != pending_.end()) {
                answered(found, right);
            }
            return;
        }
        const bool byNumbers = line.answersMissByNumbers;
        const std::uint64_t problem = problemKey(line.first, line.sign, line.second);
        const auto found = byNumbers ? pendingWithNumbers(problem) : pending_.end();
        if (found != pending_.end()) {
            answered(found, right);
        } else if (!right) {
            missed(line, byNumbers ? std::optional<std::uint64_t>(problem) : std::nullopt);
        }
    }

    // Oldest miss first.
    std::vector<MissedProblem> pending() const {
        std::vector<const Pending*> ordered;
        ordered.reserve(pending_.size());
        for (const auto& entry : pending_) {
            ordered.push_back(&entry.second);
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const Pending* a, const Pending* b) { return a->missedAt < b->missedAt; });
        std::vector<MissedProblem> problems;
        problems.reserve(ordered.size());
        for (const Pending* pending : ordered) {
            problems.push_back(
                {pending->first,
                 pending->sign,
                 pending->second,
                 {std::string(pending->testStart), pending->place, pending->testId}});
        }
        return problems;
    }

private:
    static constexpr int kRightToMaster = 2;
    struct Pending {
        Fraction first;
        char sign = '+';
        Fraction second;
        std::string_view testStart;  // held by the LearnerLog
        std::int64_t place = 0;
        std::optional<std::uint64_t> testId;
        std::uint64_t missedAt = 0;
        int rightSince = 0;
        std::optional<std::uint64_t> numbers;  // its key by numbers, for a miss answered so
    };
    using Table = std::unordered_map<std::uint64_t, Pending>;

    // The pending miss answered by these numbers, if any.
    Table::iterator pendingWithNumbers(std::uint64_t problem) {
        const auto indexed = byNumbers_.find(problem);
        if (indexed == byNumbers_.end()) {
            return pending_.end();
        }
        const auto found = pending_.find(indexed->second);
        // Every index points at a pending miss of its numbers; checked all
        // the same, since a log may hold anything.
        return found != pending_.end() && found->second.numbers == problem ? found : pending_.end();
    }

    // A new miss on the line. A log may hold two misses on one line (a
    // crafted one, or two tests of one name and second with no identity):
    // the later takes the line, and the earlier one's numbers no longer
    // find it.
    void missed(const LoggedAnswer& line, std::optional<std::uint64_t> numbers) {
        const std::uint64_t key = keyOf(line.testStart, line.place, line.testId);
        if (const auto earlier = pending_.find(key);
            earlier != pending_.end() && earlier->second.numbers) {
            byNumbers_.erase(*earlier->second.numbers);
        }
        if (numbers) {
            byNumbers_[*numbers] = key;
        }
        Pending& made = pending_[key];
        made.first = line.first;
        made.sign = line.sign;
        made.second = line.second;
        made.testStart = line.testStart;
        made.place = line.place;
        made.testId = line.testId;
        made.missedAt = nextMiss_++;
        made.numbers = numbers;
    }

    // Right: one more towards mastering it. Wrong: missed again, it goes to
    // the back.
    void answered(Table::iterator found, bool right) {
        Pending& pending = found->second;
        if (!right) {
            pending.missedAt = nextMiss_++;
            pending.rightSince = 0;
        } else if (++pending.rightSince >= kRightToMaster) {
            if (pending.numbers) {
                byNumbers_.erase(*pending.numbers);
            }
            pending_.erase(found);
        }
    }

    Table pending_;  // by the line the miss was on
    std::unordered_map<std::uint64_t, std::uint64_t> byNumbers_;
    std::uint64_t nextMiss_ = 0;
};

}  // namespace

ReviewQueue problemsToReview(const std::filesystem::path& path, std::string_view learner) {
    ReviewQueue queue;
    LearnerLog log = readLearnerLog(path, learner);
    queue.error = std::move(log.error);
    queue.firstNewerLine = log.firstNewerLine;
    MissTracker misses;
    for (const LoggedAnswer& answer : log.answers) {
        queue.shown.note(answer.first, answer.sign, answer.second, answer.verdict);
        // A second try after a hint is not a first answer: neither a miss
        // nor a miss put right.
        if (isAnswer(answer.verdict) && !answer.secondTry) {
            misses.answer(answer);
        }
        if (answer.firstAnswer) {
            queue.mastery.add(*answer.firstAnswer, answer.when);
        }
    }
    queue.problems = misses.pending();
    return queue;
}

}  // namespace mixdrill
