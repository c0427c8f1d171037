#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progress/progress_options.h"
#include "progress/seen_tests.h"
#include "records/problem_log.h"
#include "records/test_record.h"

namespace mixdrill {

// Decides which tests the outputs take: those of the learner asked for,
// started within the days asked for, each once. A test's per-problem lines
// are kept or left with it, by its starting time.
class TestFilter {
public:
    explicit TestFilter(const ProgressOptions& options) : options_(options) {}

    bool wantsRecord(const TestRecord& record);
    // `source` numbers the files in the order read: a test's lines met again
    // in the same file are still its own (tests may interleave in a shared
    // log), met in a later file they are a copy.
    bool wantsAnswer(const ProblemLine& answer, int source);

    // The repeated tests left out since the last call.
    std::int64_t takeDuplicates();

private:
    bool wanted(std::string_view learner, const LocalTime& started) const;

    const ProgressOptions& options_;
    SeenTests seenRecords_;
    SeenTests seenAnswers_;
    std::int64_t duplicates_ = 0;
    // The per-problem test of the line before and what was decided for it:
    // a test's lines come together, so most lines need no decision of their
    // own. A test left out as a repeat counts once, not once a line.
    std::string lastTest_;
    int lastSource_ = -1;
    bool lastWanted_ = false;
};

}  // namespace mixdrill
