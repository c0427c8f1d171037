#include "quiz/review_planner.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "console/error_text.h"
#include "files/file_open.h"
#include "records/learner_name.h"
#include "records/log_lines.h"
#include "records/logged_answer.h"

namespace mixdrill {
namespace {

// A line by its test and place; from format 4 its test's identity tells
// apart two tests that began in the same second.
std::string keyOf(std::string_view testStart, std::int64_t place,
                  std::optional<std::uint64_t> testId) {
    std::string key(testStart);
    key += ' ';
    key += std::to_string(place);
    if (testId) {
        key += ' ';
        key += testIdText(*testId);
    }
    return key;
}

// Follows one learner's misses through the log, in order.
class MissTracker {
public:
    // `place` is the line's own, or for a line of format 1, its count.
    void answer(const ProblemLine& line, std::int64_t place) {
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
            missed(line, place, byNumbers ? std::optional<std::uint64_t>(problem) : std::nullopt);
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
            problems.push_back(pending->problem);
        }
        return problems;
    }

private:
    static constexpr int kRightToMaster = 2;
    struct Pending {
        MissedProblem problem;
        std::uint64_t missedAt = 0;
        int rightSince = 0;
        std::optional<std::uint64_t> numbers;  // its key by numbers, for a miss answered so
    };
    using Table = std::unordered_map<std::string, Pending>;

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
    // crafted one, or two tests of one name and second before format 4):
    // the later takes the line, and the earlier one's numbers no longer
    // find it.
    void missed(const ProblemLine& line, std::int64_t place, std::optional<std::uint64_t> numbers) {
        std::string key = keyOf(line.testStart, place, line.testId);
        if (const auto earlier = pending_.find(key);
            earlier != pending_.end() && earlier->second.numbers) {
            byNumbers_.erase(*earlier->second.numbers);
        }
        if (numbers) {
            byNumbers_[*numbers] = key;
        }
        Pending& made = pending_[std::move(key)];
        made.problem = {
            line.first, line.sign, line.second, {std::string(line.testStart), place, line.testId}};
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
    std::unordered_map<std::uint64_t, std::string> byNumbers_;
    std::uint64_t nextMiss_ = 0;
};

// Places lines of format 1, which had none, by counting each test's lines.
class LineCounter {
public:
    std::int64_t placeOf(const ProblemLine& line) {
        if (line.place) {
            return *line.place;
        }
        return ++counts_[std::string(line.testStart)];
    }

private:
    std::unordered_map<std::string, std::int64_t> counts_;
};

}  // namespace

ReviewQueue problemsToReview(const std::filesystem::path& path, std::string_view learner) {
    ReviewQueue queue;
    // By the same rules as the appends: never blocks on a FIFO, never reads
    // a device, and follows no link another account may have planted.
    const OpenedLog log = openLog(path, LogAccess::kRead);
    if (log.file.fd() < 0) {
        queue.error = log.why;
        return queue;
    }
    const std::string key = learnerKey(learner);
    LogLines lines(log.file.fd());
    ProblemLogReader reader;
    MissTracker misses;
    LineCounter counter;
    while (const auto line = lines.next()) {
        const ProblemLine* entry =
            line->overlong ? nullptr : reader.read(line->text, line->readable);
        if (entry == nullptr || learnerKey(entry->learner) != key) {
            continue;
        }
        const std::int64_t place = counter.placeOf(*entry);
        queue.shown.note(entry->first, entry->sign, entry->second, entry->verdict);
        // A second try after a hint is not a first answer: neither a miss
        // nor a miss put right.
        if (isAnswer(entry->verdict) && !entry->secondTry) {
            misses.answer(*entry, place);
        }
        if (const auto answer = firstAnswerIn(*entry)) {
            queue.mastery.add(*answer);
        }
    }
    if (lines.error() != 0) {
        queue.error = errorText(lines.error());
    }
    queue.problems = misses.pending();
    return queue;
}

}  // namespace mixdrill
