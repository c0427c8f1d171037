#include "progress/record_parser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "progress/log_lines.h"
#include "quiz/test_result.h"

namespace mixdrill {
namespace {

// The text comparisons below take string literals, so that every length is
// known when compiling and each comparison becomes a few instructions.

// Takes the literal `prefix` off the front of `text`; false when it is not
// there.
template <std::size_t N>
bool take(std::string_view& text, const char (&prefix)[N]) {
    constexpr std::size_t kLength = N - 1;
    if (text.size() < kLength || std::memcmp(text.data(), prefix, kLength) != 0) {
        return false;
    }
    text.remove_prefix(kLength);
    return true;
}

// Takes the literal `suffix` off the end of `text`; false when it is not there.
template <std::size_t N>
bool takeEnd(std::string_view& text, const char (&suffix)[N]) {
    constexpr std::size_t kLength = N - 1;
    if (text.size() < kLength ||
        std::memcmp(text.data() + text.size() - kLength, suffix, kLength) != 0) {
        return false;
    }
    text.remove_suffix(kLength);
    return true;
}

template <std::size_t N>
bool equals(std::string_view text, const char (&literal)[N]) {
    return text.size() == N - 1 && std::memcmp(text.data(), literal, N - 1) == 0;
}

// The line that opens every record, whatever web-site name is in it.
bool isSeparator(std::string_view line) {
    // Most lines are told apart by their first character alone.
    return line.starts_with('-') && take(line, "-------- mixdrill.exe freeware from ") &&
           takeEnd(line, "---------");
}

// Reads a decimal integer of at most nine digits, with an optional minus
// sign, off the front of `text`. Nothing the drill writes is longer; more
// digits mark a garbled line.
bool takeInt(std::string_view& text, int& value) {
    constexpr std::size_t kMaxDigits = 9;
    const bool negative = text.starts_with('-');
    std::size_t at = negative ? 1 : 0;
    int magnitude = 0;
    const std::size_t firstDigit = at;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (at - firstDigit == kMaxDigits) {
            return false;
        }
        magnitude = magnitude * 10 + (text[at] - '0');
    }
    if (at == firstDigit) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    text.remove_prefix(at);
    return true;
}

bool readName(std::string_view line, std::string& name) {
    if (!take(line, "Test results for ") || !takeEnd(line, ":")) {
        return false;
    }
    name.assign(line);
    return true;
}

template <std::size_t N>
bool readTime(std::string_view line, const char (&label)[N], LocalTime& time) {
    if (!take(line, label)) {
        return false;
    }
    const auto parsed = parseTimeText(line);
    if (parsed) {
        time = *parsed;
    }
    return parsed.has_value();
}

bool readElapsed(std::string_view line, std::string& text, double& seconds) {
    if (!take(line, "Elapsed time:   ") || !takeEnd(line, " seconds.")) {
        return false;
    }
    text.assign(line);
    // Nearly always a whole number of seconds; otherwise the %g form in full.
    int whole = 0;
    if (takeInt(line, whole) && line.empty()) {
        seconds = whole;
        return true;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(seconds);
}

bool readDescription(std::string_view line, int& problemCount) {
    return takeInt(line, problemCount) && equals(line, " problems, add/subtract mixed numbers") &&
           problemCount > 0;
}

// "Results: 7 right out of 10, grade 70% / C", consistent with itself and
// with the problem count already read.
bool readResults(std::string_view line, TestRecord& record) {
    int problemCount = 0;
    if (!take(line, "Results: ") || !takeInt(line, record.right) || !take(line, " right out of ") ||
        !takeInt(line, problemCount) || !take(line, ", grade ") || !takeInt(line, record.grade) ||
        !take(line, "% / ")) {
        return false;
    }
    const bool consistent = problemCount == record.problemCount && record.right >= 0 &&
                            record.right <= problemCount &&
                            record.grade == std::int64_t{record.right} * 100 / problemCount;
    record.letter = consistent ? gradeLetter(record.grade) : "";
    return consistent && line == record.letter;
}

bool readRating(std::string_view line, int& score) {
    return take(line, "Time/performance rating: ") && takeInt(line, score) && line.empty();
}

}  // namespace

const TestRecord* RecordParser::addLine(std::string_view line, bool overlong) {
    ++lineNumber_;
    if (!overlong && isSeparator(line)) {
        if (nextPlace_ != 0) {
            markBroken(recordStart_);  // cut short by this separator
        }
        nextPlace_ = 1;
        skipping_ = false;
        recordStart_ = lineNumber_;
        return nullptr;
    }
    if (skipping_) {
        return nullptr;
    }
    if (nextPlace_ == 0 || overlong || !readLine(nextPlace_, line)) {
        markBroken(nextPlace_ == 0 ? lineNumber_ : recordStart_);
        nextPlace_ = 0;
        skipping_ = true;
        return nullptr;
    }
    if (++nextPlace_ < kRecordLines) {
        return nullptr;
    }
    nextPlace_ = 0;
    return &record_;
}

const TestRecord* RecordParser::addWholeRecord(std::string_view text, std::size_t& consumed) {
    // The lines whose length never changes (the two times and two lines of
    // description): where their line feed must be is looked at first. Should
    // it stand there after a shorter line, the line read is not what its
    // place demands, and the record is left to addLine.
    constexpr std::array<std::size_t, kRecordLines> kFixedLength = {0, 0, 40, 40, 0, 0, 40, 57};
    if (nextPlace_ != 0) {
        return nullptr;
    }
    std::size_t at = 0;
    for (std::size_t place = 0; place < kRecordLines; ++place) {
        const std::size_t fixedEnd = at + kFixedLength[place];
        const std::size_t end =
            kFixedLength[place] != 0 && fixedEnd < text.size() && text[fixedEnd] == '\n'
                ? fixedEnd
                : text.find('\n', at);
        if (end == std::string_view::npos) {
            return nullptr;
        }
        std::string_view line = text.substr(at, end - at);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const bool fits = line.size() <= LogLines::kMaxLine;
        if (!fits || !(place == 0 ? isSeparator(line) : readLine(place, line))) {
            return nullptr;
        }
        at = end + 1;
    }
    consumed = at;
    lineNumber_ += kRecordLines;
    skipping_ = false;
    return &record_;
}

void RecordParser::finish() {
    if (nextPlace_ != 0) {
        markBroken(recordStart_);
        nextPlace_ = 0;
    }
}

bool RecordParser::readLine(std::size_t place, std::string_view line) {
    switch (place) {
        case 1:
            return readName(line, record_.name);
        case 2:
            return readTime(line, "Ending time:    ", record_.ended);
        case 3:
            return readTime(line, "Starting time:  ", record_.started);
        case 4:
            return readElapsed(line, record_.elapsedText, record_.elapsed);
        case 5:
            return readDescription(line, record_.problemCount);
        case 6:
            return equals(line, "Problems are mixed numbers, lowest terms");
        case 7:
            return equals(line, "Operands = 1-10 / 1-10, reduced and displayed as mixed #s");
        case 8:
            return readResults(line, record_);
        case 9:
            return readRating(line, record_.score);
        default:
            return false;
    }
}

void RecordParser::markBroken(std::int64_t lineNumber) {
    ++brokenCount_;
    if (firstBrokenLine_ == 0) {
        firstBrokenLine_ = lineNumber;
    }
}

}  // namespace mixdrill
