#include "progress/log_split.h"

#include <unistd.h>

#include <string>
#include <string_view>

#include "progress/log_lines.h"
#include "progress/record_parser.h"

namespace mixdrill {
namespace {

// How far past each even share of the file a separator line is looked for.
constexpr std::size_t kSearchWindow = std::size_t{1} << 20;

// The start of the first separator line that begins at or after `from`, or
// -1 when none begins within the window read there.
std::int64_t separatorAtOrAfter(int fd, std::int64_t from) {
    // One byte more in front, to know whether `from` itself starts a line.
    const std::int64_t windowStart = from - 1;
    std::string window(kSearchWindow, '\0');
    const ssize_t got = pread(fd, window.data(), window.size(), windowStart);
    if (got <= 0) {
        return -1;
    }
    const std::string_view text(window.data(), static_cast<std::size_t>(got));
    for (std::size_t newline = text.find('\n'); newline != std::string_view::npos;) {
        const std::size_t lineStart = newline + 1;
        const std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            break;
        }
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.size() <= LogLines::kMaxLine && isSeparatorLine(line)) {
            return windowStart + static_cast<std::int64_t>(lineStart);
        }
        newline = lineEnd;
    }
    return -1;
}

}  // namespace

std::vector<std::int64_t> splitLog(int fd, std::int64_t size, int parts) {
    std::vector<std::int64_t> bounds = {0};
    for (int part = 1; part < parts; ++part) {
        const std::int64_t cut = separatorAtOrAfter(fd, size / parts * part);
        if (cut > bounds.back() && cut < size) {
            bounds.push_back(cut);
        }
    }
    bounds.push_back(size);
    return bounds;
}

}  // namespace mixdrill
