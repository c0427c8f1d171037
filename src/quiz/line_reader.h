#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace mixdrill {

// Reads typed lines one at a time. A line ends at its newline, which is not
// kept, nor a carriage return directly before it. At most kMaxLength
// characters of a line are kept; the rest of that line is read and dropped,
// so it never turns up as the next line. A last line without a newline still
// counts as a line.
class LineReader {
public:
    static constexpr std::size_t kMaxLength = 255;

    explicit LineReader(std::istream& in) : in_(in) {}

    // The next line, or nothing once the input has ended.
    std::optional<std::string> readLine();

private:
    std::istream& in_;
};

}  // namespace mixdrill
