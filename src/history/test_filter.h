#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "history/log_choice.h"
#include "history/seen_tests.h"
#include "records/learner_name.h"
#include "records/problem_log.h"
#include "records/test_record.h"

namespace mixdrill {

// The records of the records logs read so far, which the filter asks for
// once more if the records stop coming in the order tests end (a class's
// log mostly keeps that order, and is then checked against a few records
// only; once it is broken, every test read before must be known).
class RecordsReadBefore {
public:
    // About how many records they hold.
    virtual std::size_t expectedCount() const = 0;
    // Whether the records of the log being read can be had again; when not,
    // the filter keeps what it needs of them as they come.
    virtual bool canReadAgain() const = 0;
    // Hands every record read before the last one to `take`, in order; then
    // they are not had again.
    virtual void readAgain(const std::function<void(const TestRecord&)>& take) = 0;

protected:
    RecordsReadBefore() = default;
    ~RecordsReadBefore() = default;
    RecordsReadBefore(const RecordsReadBefore&) = default;
    RecordsReadBefore& operator=(const RecordsReadBefore&) = default;
};

// Decides which tests the outputs take: those of the learner asked for,
// started within the days asked for, each once. A test's per-problem lines
// are kept or left with it, by its starting time. It opens and reads
// nothing: the records read before are had again from `earlier`, if given.
class TestFilter {
public:
    explicit TestFilter(LogChoice choice, RecordsReadBefore* earlier = nullptr)
        : choice_(std::move(choice)), earlier_(earlier) {}

    // A record of a records log; `key` is its fingerprint, if worked out
    // already.
    bool wantsRecord(const TestRecord& record, std::optional<std::uint64_t> key = std::nullopt);
    // Whether records still come in the order tests end, so that a repeat
    // is looked for among a few; once not, each record is looked up in a
    // large table, and lookups readied together with prefetch() ahead of
    // wantsRecord() wait for memory once, not each in turn.
    bool recordsInOrder() const { return seenRecords_.inOrder(); }
    static std::uint64_t fingerprint(const TestRecord& record) {
        return SeenRecords::keyOf(record);
    }
    void prefetch(std::uint64_t fingerprint) const { seenRecords_.prefetch(fingerprint); }
    // A records log is read to its end: its records are about to go.
    void endRecordsLog();
    // An answer of a per-problem log, kept with its test, each once
    // whatever file it is met in.
    bool wantsAnswer(const ProblemLine& answer);

    // Whether the learner asked for, if any, goes by this name.
    bool takesLearner(std::string_view learner) const {
        return !choice_.learner || sameLearner(learner, *choice_.learner);
    }

    // The repeated tests, or in a per-problem log the repeated answers, left
    // out since the last call.
    std::int64_t takeDuplicates();

private:
    bool wanted(std::string_view learner, const LocalTime& started) const;
    bool wantedTest(const ProblemLine& answer);
    void rememberRecordsReadBefore();

    LogChoice choice_;
    RecordsReadBefore* earlier_;
    SeenRecords seenRecords_;
    SeenAnswers seenAnswers_;
    std::int64_t duplicates_ = 0;
    // The per-problem test of the line before and whether the dates and the
    // learner asked for take it: a test's lines come together, so most lines
    // need no decision of their own.
    std::string lastTest_;
    bool lastWanted_ = false;
};

}  // namespace mixdrill
