#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "records/log_lines.h"
#include "records/problem_log.h"
#include "records/record_parser.h"

namespace mixdrill {

// What a log is, told by what it holds: the per-problem log's lines are
// JSON objects, the records log's are text.
enum class LogKind { kRecords, kProblems };

// How the reading of one log went. In a per-problem log, each broken line
// counts as a broken record.
struct LogOutcome {
    LogKind kind = LogKind::kRecords;
    std::int64_t lines = 0;
    std::int64_t brokenCount = 0;
    std::int64_t firstBrokenLine = 0;  // 0 when nothing was broken
    int error = 0;                     // the errno of a failed read, or 0
    // The first line written by a newer version (see isNewerFormat), 0 for
    // none.
    std::int64_t firstNewerLine = 0;
};

// Reads one log as a stream, handing out its whole records (a records log)
// or its answers (a per-problem log) one at a time, in order. Takes a record
// at a time where it can and a line at a time where it must (at block
// boundaries, and around broken records).
class LogReader {
public:
    // Reads the log behind `fd` from where it stands to its end.
    explicit LogReader(int fd);
    // Reads `length` bytes of a records log from `offset`.
    LogReader(int fd, std::int64_t offset, std::int64_t length);

    // How long a record handed out stays valid: until this many more have
    // been handed out, so that a batch of them can be decided together.
    // Whatever holds on to a record (a batch, the filter's record before)
    // holds it no longer than this.
    static constexpr std::size_t kRecordsValid = RecordParser::kRecordsKept;

    LogKind kind() const { return kind_; }
    // The next whole record of a records log; null at its end. It stays
    // valid until kRecordsValid more have been handed out.
    const TestRecord* nextRecord();
    // The next answer of a per-problem log; null at its end. Blank lines are
    // passed over, broken ones counted.
    const ProblemLine* nextAnswer();
    // Where in its file the reading started; -1 where that has no meaning
    // (a pipe, a terminal).
    std::int64_t start() const { return start_; }
    // The bytes read up to the end of the record or answer last handed out.
    std::int64_t consumed() const { return lines_.consumed(); }
    // How the reading went, once the last record or answer is handed out.
    LogOutcome outcome() const;

private:
    static_assert(LogLines::kPadding >= ProblemLogReader::kPadding);

    std::int64_t start_;
    LogLines lines_;
    LogKind kind_ = LogKind::kRecords;
    RecordParser parser_;
    std::unique_ptr<ProblemLogReader> answers_;  // for a per-problem log
    std::int64_t answerLines_ = 0;
    std::int64_t brokenLines_ = 0;
    std::int64_t firstBrokenLine_ = 0;
    std::int64_t firstNewerLine_ = 0;
};

}  // namespace mixdrill
