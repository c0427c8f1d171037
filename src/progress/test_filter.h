#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progress/progress_options.h"
#include "progress/seen_tests.h"
#include "records/learner_name.h"
#include "records/problem_log.h"
#include "records/test_record.h"

namespace mixdrill {

// Decides which tests the outputs take: those of the learner asked for,
// started within the days asked for, each once. A test's per-problem lines
// are kept or left with it, by its starting time.
class TestFilter {
public:
    explicit TestFilter(const ProgressOptions& options) : options_(options) {}
    ~TestFilter();
    TestFilter(const TestFilter&) = delete;
    TestFilter& operator=(const TestFilter&) = delete;

    // A records log about to be read from `fd`, from `start` (-1: not a
    // file). A regular file is read again, from a descriptor of its own, if
    // the records stop coming in time order.
    void beginRecordsLog(int fd, std::int64_t start);
    // A record of the log begun last, read up to `consumed` bytes into it;
    // `key` is its fingerprint, if worked out already.
    bool wantsRecord(const TestRecord& record, std::int64_t consumed,
                     std::optional<std::uint64_t> key = std::nullopt);
    // Whether records still come in the order tests end, so that a repeat
    // is looked for among a few; once not, each record is looked up in a
    // large table, and lookups readied together with prefetch() ahead of
    // wantsRecord() wait for memory once, not each in turn.
    bool recordsInOrder() const { return seenRecords_.inOrder(); }
    static std::uint64_t fingerprint(const TestRecord& record) {
        return SeenRecords::keyOf(record);
    }
    void prefetch(std::uint64_t fingerprint) const { seenRecords_.prefetch(fingerprint); }
    // The records log begun last is read to its end: its records are about
    // to go.
    void endRecordsLog();
    // An answer of a per-problem log, kept with its test, each once
    // whatever file it is met in.
    bool wantsAnswer(const ProblemLine& answer);

    // Whether the learner asked for, if any, goes by this name.
    bool takesLearner(std::string_view learner) const {
        return !options_.learner || sameLearner(learner, *options_.learner);
    }

    // The repeated tests, or in a per-problem log the repeated answers, left
    // out since the last call.
    std::int64_t takeDuplicates();

private:
    // The part of a records log read so far, and how to read it again.
    struct ReadPart {
        int fd = -1;  // -1: it cannot be read again, and its records are kept
        std::int64_t start = 0;
        std::int64_t end = 0;  // where the last record read ends
    };

    bool wanted(std::string_view learner, const LocalTime& started) const;
    bool wantedTest(const ProblemLine& answer);
    void rememberRecordsReadBefore(std::int64_t before);
    std::size_t expectedRecords() const;
    void closeParts();

    const ProgressOptions& options_;
    SeenRecords seenRecords_;
    std::vector<ReadPart> parts_;
    SeenAnswers seenAnswers_;
    std::int64_t duplicates_ = 0;
    // The per-problem test of the line before and whether the dates and the
    // learner asked for take it: a test's lines come together, so most lines
    // need no decision of their own.
    std::string lastTest_;
    bool lastWanted_ = false;
};

}  // namespace mixdrill
