#include "quiz/line_reader.h"

#include <ios>
#include <streambuf>

#include "console/utf8.h"

namespace mixdrill {
namespace {

// Takes off the end of `line` a UTF-8 character whose last bytes were cut
// away. Anything else (ASCII, bytes that are not UTF-8) stays as it is.
void dropCutCharacter(std::string& line) {
    std::size_t start = line.size();
    while (start > 0 && line.size() - start < 3 &&
           isUtf8Continuation(static_cast<unsigned char>(line[start - 1]))) {
        --start;
    }
    if (start == 0) {
        return;
    }
    const std::size_t lead = start - 1;
    if (utf8SequenceLength(static_cast<unsigned char>(line[lead])) > line.size() - lead) {
        line.erase(lead);
    }
}

}  // namespace

std::optional<std::string> LineReader::readLine() {
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr || failed_) {
        return std::nullopt;
    }
    try {
        return readFromBuffer(*buffer);
    } catch (const std::ios_base::failure&) {
        failed_ = true;
        return std::nullopt;
    }
}

std::optional<std::string> LineReader::readFromBuffer(std::streambuf& buffer) {
    using Traits = std::char_traits<char>;
    std::string line;
    bool dropped = false;
    bool readAnything = false;
    for (auto c = buffer.sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer.sbumpc()) {
        readAnything = true;
        const char byte = Traits::to_char_type(c);
        if (byte == '\n') {
            // A carriage return that was dropped with an over-long tail is
            // gone already; only a kept one can stand directly before '\n'.
            if (!dropped && !line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return line;
        }
        if (line.size() < kMaxLength && !dropped) {
            line.push_back(byte);
            continue;
        }
        if (!dropped && isUtf8Continuation(static_cast<unsigned char>(byte))) {
            dropCutCharacter(line);
        }
        dropped = true;
    }
    if (!readAnything) {
        return std::nullopt;
    }
    return line;
}

}  // namespace mixdrill
