#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mixdrill {

// The largest log a summary reads unless told otherwise: some 15 times a
// year of a whole class's answers in one log (30 pupils, 200 days, 100
// answers a day, some 450 bytes each).
inline constexpr std::int64_t kLargestLogByDefault = std::int64_t{4} << 30;

// Why the file open on `fd` is not read, if it is not: a regular file
// larger than `largest` bytes, or one whose size is mostly holes (a size
// set with truncate, which costs its owner no disk and would cost a reader
// hours of zeros). Anything that is not a regular file is for its reader to
// judge. The file is read only up to the size it has now in any case (see
// LogLines), so a file that grows meanwhile never holds its reader.
std::optional<std::string> whyNotToRead(int fd, std::int64_t largest);

// "4G", "512M", "100K" or a number of bytes, as a size is given on a
// command line; none when it is not one or is 0.
std::optional<std::int64_t> byteCountNamed(std::string_view text);

}  // namespace mixdrill
