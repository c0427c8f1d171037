#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "records/record_parser.h"

namespace mixdrill {

// One line of a log, without its line ending (LF or CR LF).
struct LogLine {
    std::string_view text;
    bool overlong = false;     // far longer than any record line; text is then empty
    std::size_t readable = 0;  // the bytes from text.data() that may be read
    // The last line of the input, with no line ending: one still being
    // written, or one whose writer was killed part way.
    bool unended = false;
};

// Splits what a file descriptor gives into lines, reading it in large blocks
// so that a log of any size streams through a fixed amount of memory.
class LogLines {
public:
    // Lines up to this length (without their ending) are kept whole; a
    // longer one is dropped and reported as overlong.
    static constexpr std::size_t kMaxLine = kMaxLogLine;
    // Past the end of every line, at least this many bytes may be read (for
    // readers that look ahead in wide steps).
    static constexpr std::size_t kPadding = 64;

    // Reads the descriptor from where it stands to its end: a regular file
    // only up to the size it has now, so that one that grows meanwhile
    // (a writer in a loop) never holds the reader.
    explicit LogLines(int fd)
        : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize + kPadding)) {
        clearPadding();
        boundToSize();
    }
    // Reads `length` bytes of a file from `offset`, leaving where the
    // descriptor stands as it was.
    LogLines(int fd, std::int64_t offset, std::int64_t length) : LogLines(fd) {
        offset_ = offset;
        left_ = length;
        bounded_ = true;
    }

    // The next line, valid until the next call; nothing at the end of the
    // input or after a failed read.
    std::optional<LogLine> next();

    // The first byte of the input that is not white space, without taking
    // anything; 0 when there is none in the first block.
    char firstVisibleByte();

    // The errno of a failed read, or 0.
    int error() const { return error_; }

    // What is already read past the last line handed out (it may end inside
    // a line), so that a caller can take several whole lines at once...
    std::string_view buffered() const {
        return dropping_ ? std::string_view()
                         : std::string_view(buffer_.get() + begin_, end_ - begin_);
    }
    // ...and then pass over them: `count` bytes, ending with a line ending.
    void consume(std::size_t count) { begin_ += count; }

    // The bytes read and passed over so far: up to the end of the line last
    // handed out, or of the lines last consumed.
    std::int64_t consumed() const { return readSoFar_ - static_cast<std::int64_t>(end_ - begin_); }

private:
    // Large enough that reads are few and the longest line kept fits with
    // room to spare; small enough that a block is still in the processor's
    // cache when its lines are read (a records summary took 3 % less CPU
    // time than with blocks of 1 MiB).
    static constexpr std::size_t kBufferSize = std::size_t{256} * 1024;
    static_assert(kBufferSize > 2 * (kMaxLine + 2));

    bool fill();
    void boundToSize();
    // Zeroes the kPadding bytes after what was read, so that looking past a
    // line's end reads only bytes that were written.
    void clearPadding() { std::memset(buffer_.get() + end_, 0, kPadding); }
    LogLine lineEndingAt(std::size_t end);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool dropping_ = false;  // inside an overlong line
    int error_ = 0;
    std::int64_t readSoFar_ = 0;
    std::int64_t offset_ = -1;  // where a part of a file starts; -1: read from where it stands
    std::int64_t left_ = 0;     // the bytes of that part, or of the file's size, not yet read
    bool bounded_ = false;      // left_ is a bound
};

}  // namespace mixdrill
