#pragma once

#include <cstdint>
#include <functional>

#include "progress/learner_summary.h"
#include "progress/log_lines.h"
#include "progress/record_parser.h"

namespace mixdrill {

// Reads a whole log, handing each whole record to onRecord in order, and
// ends the parser's reading. Takes a record at a time where it can and a line
// at a time where it must (at block boundaries, and around broken records).
void readRecords(LogLines& lines, RecordParser& parser,
                 const std::function<void(const TestRecord&)>& onRecord);

// How the reading of one log went.
struct LogOutcome {
    std::int64_t lines = 0;
    std::int64_t brokenCount = 0;
    std::int64_t firstBrokenLine = 0;  // 0 when nothing was broken
    int error = 0;                     // the errno of a failed read, or 0

    // Counts on with the outcome of the stretch of the log that follows.
    void append(const LogOutcome& later);
};

// Reads the log behind `fd` from where it stands to its end, handing each
// whole record to onRecord in order.
LogOutcome readLog(int fd, const std::function<void(const TestRecord&)>& onRecord);

// Adds every whole record of the log file behind `fd` to the summary. A large
// regular file is cut into stretches that are read at once, one per core;
// the summary and the outcome are the same as from reading it in one go.
LogOutcome summariseLog(int fd, LearnerSummary& summary);

}  // namespace mixdrill
