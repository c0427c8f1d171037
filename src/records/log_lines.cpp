/*
 * Cuts a descriptor's bytes into lines within one fixed buffer, where begin_ and end_ mark what is
 * read but not yet handed out. next() looks for a newline there, calls fill() when it finds none,
 * and has lineEndingAt() build the line and step begin_ past it. A failed read stops the loop just
 * as the end of the input does, so only error() tells the two apart.
 */
#include "records/log_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace mixdrill {

std::optional<LogLine> LogLines::next() {
    while (true) {
        const char* data = buffer_.get();
        const void* newline = std::memchr(data + begin_, '\n', end_ - begin_);
        if (newline != nullptr) {
            return lineEndingAt(static_cast<std::size_t>(static_cast<const char*>(newline) - data));
        }
        if (atEnd_) {
            // While dropping_ is set, an empty buffer still owes the caller one overlong line.
            if (begin_ == end_ && !dropping_) {
                return std::nullopt;
            }
            return lineEndingAt(end_);  // the last line, with no line ending
        }
        // The longest line kept may still have its CR to come.
        if (end_ - begin_ > kMaxLine + 1) {
            // The flag outlives the discarded bytes, so the rest of the line, up to its newline,
            // comes out as a single overlong line.
            dropping_ = true;
            begin_ = end_;
        }
        if (!fill()) {
            atEnd_ = true;
        }
    }
}

char LogLines::firstVisibleByte() {
    constexpr std::string_view kBlank = " \t\r\n";
    while (true) {
        // begin_ stays where it is, so next() still hands out the blanks looked past here.
        const std::string_view read(buffer_.get() + begin_, end_ - begin_);
        const std::size_t visible = read.find_first_not_of(kBlank);
        if (visible != std::string_view::npos) {
            return read[visible];
        }
        if (atEnd_ || end_ == kBufferSize) {
            return 0;
        }
        if (!fill()) {
            atEnd_ = true;
        }
    }
}

LogLine LogLines::lineEndingAt(std::size_t end) {
    std::string_view text(buffer_.get() + begin_, end - begin_);
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    LogLine line;
    // A newline found lies before end_, so the two are equal only when none was found.
    line.unended = end == end_;
    line.overlong = dropping_ || text.size() > kMaxLine;
    if (!line.overlong) {
        line.text = text;
        // Counts to the end of the allocation, not of the line: with begin_ at 100, 262144 + 64 -
        // 100 = 262108.
        line.readable = kBufferSize + kPadding - begin_;
    }
    dropping_ = false;
    begin_ = end < end_ ? end + 1 : end;
    return line;
}

void LogLines::boundToSize() {
    struct stat status {};
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at >= 0) {
        // A position past the file's end gives 0; a negative bound would turn huge in fill()'s
        // cast to size_t.
        left_ = std::max<std::int64_t>(0, status.st_size - at);
        bounded_ = true;
    }
}

// Moves what is left of the buffer to its front and reads more after it.
// False at the end of the input or on a failed read.
bool LogLines::fill() {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    // The move leaves old bytes after end_, and the read below may add nothing.
    clearPadding();
    while (true) {
        const bool part = offset_ >= 0;
        const std::size_t room = bounded_
                                     ? std::min(kBufferSize - end_, static_cast<std::size_t>(left_))
                                     : kBufferSize - end_;
        if (room == 0) {
            return false;
        }
        char* const into = buffer_.get() + end_;
        const ssize_t got =
            part ? pread(fd_, into, room, offset_ + readSoFar_) : read(fd_, into, room);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            readSoFar_ += got;
            left_ -= bounded_ ? got : 0;
            clearPadding();
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error_ = errno;
        }
        return false;
    }
}

}  // namespace mixdrill
