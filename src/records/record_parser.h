#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/test_record.h"
#include "records/time_text.h"

namespace mixdrill {

// The longest line a log reader keeps whole; no line of a record comes
// near it, so a longer one is never part of a record.
inline constexpr std::size_t kMaxLogLine = std::size_t{64} * 1024;

// True for the line that opens every record, whatever web-site name is in it.
bool isSeparatorLine(std::string_view line);
// True for a separator line that follows a fragment on the same line: what a
// drill that may append to the log but not read it leaves after a write that
// failed part way (it cannot see that the log ends mid-line).
bool isGluedSeparatorLine(std::string_view line);

// Picks whole records out of a records log, a line or a whole record at a
// time. A record is ten lines that open with the separator line; a record
// cut short by the next separator or by the end of the log, one with a line
// that does not read as its place demands, and lines outside any record are
// broken: they are skipped and counted, never guessed at. A separator glued
// to a fragment still opens its record; the fragment is broken.
class RecordParser {
public:
    // How many records yielded stay valid: each until this many more have
    // been yielded, so that a reader can gather a batch of them.
    static constexpr std::size_t kRecordsKept = 64;

    // Takes the next line, without its line ending. Yields the record that
    // this line completes, or null. An overlong line (dropped by the reader)
    // is never part of a record.
    const TestRecord* addLine(std::string_view line, bool overlong = false);

    // The fast way through a log, for the common case. When the parser is
    // between records and `text` begins with ten whole lines that make a
    // record, takes them at once: yields the record and sets `consumed` to
    // their length, line endings included. Otherwise yields null and leaves
    // the lines to addLine. Records, counts and line numbers come out the
    // same either way.
    const TestRecord* addWholeRecord(std::string_view text, std::size_t& consumed);

    // The end of the log: a record still open there was cut short.
    void finish();
    // Whether the next line, if it reads as it should, completes a record.
    bool awaitsLastLine() const { return nextPlace_ == kRecordLines - 1 && !skipping_; }
    // The end of a log whose last line has no line ending and completes no
    // record: the record open there is still being written (or its writer
    // was killed part way), and is not counted as cut short.
    void finishBeforeUnendedLine() { nextPlace_ = 0; }

    std::int64_t linesRead() const { return lineNumber_; }
    std::int64_t brokenCount() const { return brokenCount_; }
    // The line where the first broken record (or stray line) begins; 0 if none.
    std::int64_t firstBrokenLine() const { return firstBrokenLine_; }

private:
    bool readWholeLine(std::size_t place, std::string_view line);
    [[gnu::always_inline]] inline bool readPlace(std::size_t place, std::string_view& text);
    void markBroken(std::int64_t lineNumber);
    void startRecord();
    // The record being read, and handing it out once whole.
    TestRecord& record() { return records_[reading_]; }
    const TestRecord* yieldRecord();

    static constexpr std::size_t kRecordLines = 10;

    // The record being read and those handed out last, in turn.
    std::array<TestRecord, kRecordsKept + 1> records_;
    std::size_t reading_ = 0;  // the place in records_ of the one being read
    std::string lineWithFeed_;
    TimeTextReader times_;
    std::size_t nextPlace_ = 0;  // 0: between records
    bool skipping_ = false;      // inside a broken record or stray lines
    std::int64_t lineNumber_ = 0;
    std::int64_t recordStart_ = 0;
    std::int64_t brokenCount_ = 0;
    std::int64_t firstBrokenLine_ = 0;
};

}  // namespace mixdrill
