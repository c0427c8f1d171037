#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace mixdrill {

// One line of a log, without its line ending (LF or CR LF).
struct LogLine {
    std::string_view text;
    bool overlong = false;  // far longer than any record line; text is then empty
};

// Splits what a file descriptor gives into lines, reading it in large blocks
// so that a log of any size streams through a fixed amount of memory.
class LogLines {
  public:
    // Lines up to this length (without their ending) are kept whole; a
    // longer one is dropped and reported as overlong.
    static constexpr std::size_t kMaxLine = std::size_t{64} * 1024;

    explicit LogLines(int fd) : fd_(fd), buffer_(kBufferSize) {}

    // The next line, valid until the next call; nothing at the end of the
    // input or after a failed read.
    std::optional<LogLine> next();

    // The errno of a failed read, or 0.
    int error() const { return error_; }

  private:
    static constexpr std::size_t kBufferSize = std::size_t{1024} * 1024;

    bool fill();
    LogLine lineEndingAt(std::size_t end);

    int fd_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool dropping_ = false;  // inside an overlong line
    int error_ = 0;
};

}  // namespace mixdrill
