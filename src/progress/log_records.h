#pragma once

#include <cstdint>
#include <functional>

#include "records/log_lines.h"
#include "records/problem_log.h"
#include "records/record_parser.h"

namespace mixdrill {

// Reads a whole log, handing each whole record to onRecord in order, and
// ends the parser's reading. Takes a record at a time where it can and a line
// at a time where it must (at block boundaries, and around broken records).
void readRecords(LogLines& lines, RecordParser& parser,
                 const std::function<void(const TestRecord&)>& onRecord);

// What a log is, told by what it holds: the per-problem log's lines are
// JSON objects, the records log's are text.
enum class LogKind { kRecords, kProblems };

// What is done with what a log holds.
struct LogHandlers {
    std::function<void(const TestRecord&)> onRecord;
    std::function<void(const ProblemLine&)> onAnswer;
};

// How the reading of one log went. In a per-problem log, each broken line
// counts as a broken record.
struct LogOutcome {
    LogKind kind = LogKind::kRecords;
    std::int64_t lines = 0;
    std::int64_t brokenCount = 0;
    std::int64_t firstBrokenLine = 0;  // 0 when nothing was broken
    int error = 0;                     // the errno of a failed read, or 0
};

// Reads the log behind `fd` from where it stands to its end, as a stream,
// handing each whole record, or each per-problem entry, on in order.
LogOutcome readLog(int fd, const LogHandlers& handlers);

}  // namespace mixdrill
