#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace mixdrill {

// Reads typed lines one at a time. A line ends at its newline, which is not
// kept, nor a carriage return directly before it. At most kMaxLength bytes
// of a line are kept, fewer when the cut would split a UTF-8 character
// (which is then dropped whole); the rest of that line is read and dropped,
// so it never turns up as the next line. A last line without a newline
// still counts as a line.
//
// A failed read (the stream's buffer throws: a folder or a vanished
// terminal on standard input) ends the input there, as its end would; the
// line it broke off is not handed out.
class LineReader {
public:
    static constexpr std::size_t kMaxLength = 255;

    explicit LineReader(std::istream& in) : in_(in) {}

    // The next line, or nothing once the input has ended.
    std::optional<std::string> readLine();

private:
    std::optional<std::string> readFromBuffer(std::streambuf& buffer);

    std::istream& in_;
    bool failed_ = false;
};

}  // namespace mixdrill
