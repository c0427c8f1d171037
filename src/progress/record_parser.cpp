#include "progress/record_parser.h"

#include <charconv>
#include <cmath>

#include "quiz/test_result.h"

namespace mixdrill {
namespace {

constexpr std::string_view kSeparatorStart = "-------- mixdrill.exe freeware from ";
constexpr std::string_view kSeparatorEnd = "---------";

bool isSeparator(std::string_view line) {
    return line.size() >= kSeparatorStart.size() + kSeparatorEnd.size() &&
           line.starts_with(kSeparatorStart) && line.ends_with(kSeparatorEnd);
}

// Takes `prefix` off the front of `text`; false when it is not there.
bool take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// Reads a decimal integer off the front of `text`.
bool takeInt(std::string_view& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool readName(std::string_view line, std::string& name) {
    if (!take(line, "Test results for ") || !line.ends_with(':')) {
        return false;
    }
    line.remove_suffix(1);
    name.assign(line);
    return true;
}

bool readTime(std::string_view line, std::string_view label, LocalTime& time) {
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
    if (!take(line, "Elapsed time:   ") || !line.ends_with(" seconds.")) {
        return false;
    }
    line.remove_suffix(9);
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), seconds);
    if (error != std::errc{} || end != line.data() + line.size() || !std::isfinite(seconds)) {
        return false;
    }
    text.assign(line);
    return true;
}

bool readDescription(std::string_view line, int& problemCount) {
    return takeInt(line, problemCount) && line == " problems, add/subtract mixed numbers" &&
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
    record.letter.assign(line);
    return problemCount == record.problemCount && record.right >= 0 &&
           record.right <= problemCount &&
           record.grade == std::int64_t{record.right} * 100 / problemCount &&
           record.letter == gradeLetter(record.grade);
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
            return line == "Problems are mixed numbers, lowest terms";
        case 7:
            return line == "Operands = 1-10 / 1-10, reduced and displayed as mixed #s";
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
