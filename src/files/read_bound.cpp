/*
 * Decides whether an open log is too large or too hollow to read, and parses the size limit a user
 * may give. Both work in signed 64-bit byte counts.
 */
#include "files/read_bound.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdint>

#include "console/format_text.h"
#include "console/translation.h"

namespace mixdrill {
namespace {

// Below this a file is read whatever its blocks say: some file systems keep
// a small file's bytes in no block of its own.
constexpr std::int64_t kSmallestJudgedForHoles = std::int64_t{1} << 20;
constexpr std::int64_t kBlockBytes = 512;  // st_blocks' unit

}  // namespace

// No value means no objection, which is also the answer when fstat fails.
std::optional<std::string> whyNotToRead(int fd, std::int64_t largest) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const std::int64_t size = status.st_size;
    const std::int64_t onDisk = static_cast<std::int64_t>(status.st_blocks) * kBlockBytes;
    // A 1 GiB file made by truncate with no blocks has 0 bytes on disk, less than half its size,
    // and is refused. This comes before the size limit, so a huge hollow file is reported as
    // hollow.
    if (size >= kSmallestJudgedForHoles && onDisk < size / 2) {
        return formatText(
            trn("not read: its size (%lld bytes) is mostly holes, only %lld bytes are "
                "on disk",
                "not read: its size (%lld bytes) is mostly holes, only %lld bytes are "
                "on disk",
                static_cast<unsigned long>(onDisk)),
            static_cast<long long>(size), static_cast<long long>(onDisk));
    }
    // A file of exactly the largest size is still read.
    if (size > largest) {
        return formatText(trn("not read: %lld bytes, more than the largest log read (%lld bytes)",
                              "not read: %lld bytes, more than the largest log read (%lld bytes)",
                              static_cast<unsigned long>(size)),
                          static_cast<long long>(size), static_cast<long long>(largest));
    }
    return std::nullopt;
}

std::optional<std::int64_t> byteCountNamed(std::string_view text) {
    int shift = 0;
    if (!text.empty()) {
        switch (text.back()) {
            case 'K':
                shift = 10;
                break;
            case 'M':
                shift = 20;
                break;
            case 'G':
                shift = 30;
                break;
            case 'T':
                shift = 40;
                break;
            default:
                break;
        }
    }
    if (shift != 0) {
        text.remove_suffix(1);
    }
    std::int64_t count = 0;
    // The digits must reach the end of the text: "4GB" has no unit as its last letter, so parsing
    // stops at the G and the text is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    constexpr std::int64_t kMost = INT64_MAX;
    // Comparing with the shifted-down maximum keeps the shift below from overflowing: with T the
    // most is 8388607. "512M" passes and gives 512 << 20, or 536870912.
    if (error != std::errc{} || end != text.data() + text.size() || count <= 0 ||
        count > (kMost >> shift)) {
        return std::nullopt;
    }
    return count << shift;
}

}  // namespace mixdrill
