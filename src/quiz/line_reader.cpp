#include "quiz/line_reader.h"

#include <streambuf>

namespace mixdrill {

std::optional<std::string> LineReader::readLine() {
    using Traits = std::char_traits<char>;
    std::streambuf* buffer = in_.rdbuf();
    if (buffer == nullptr) {
        return std::nullopt;
    }
    std::string line;
    bool dropped = false;
    bool readAnything = false;
    for (auto c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc()) {
        readAnything = true;
        if (Traits::to_char_type(c) == '\n') {
            // A carriage return that was dropped with an over-long tail is
            // gone already; only a kept one can stand directly before '\n'.
            if (!dropped && !line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return line;
        }
        if (line.size() < kMaxLength) {
            line.push_back(Traits::to_char_type(c));
        } else {
            dropped = true;
        }
    }
    if (!readAnything) {
        return std::nullopt;
    }
    return line;
}

}  // namespace mixdrill
