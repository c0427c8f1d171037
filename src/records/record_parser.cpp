#include "records/record_parser.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "records/ascii.h"
#include "records/grade_table.h"
#include "records/record_format.h"
#include "records/time_text.h"

namespace mixdrill {
namespace {

// Every reader below takes one line, with its line feed, off the front of
// `text` and is false when the line does not read as its place in a record
// demands. addLine hands them a single line with a line feed put back;
// addWholeRecord hands them the reading buffer itself, so that a record is
// read straight through without being split into lines first.
//
// Literals are compared through templates, so that every length is known
// when compiling and each comparison comes down to a few instructions.

// Takes the literal `prefix` off the front of `text`.
template <std::size_t N>
bool take(std::string_view& text, const char (&prefix)[N]) {
    constexpr std::size_t kLength = N - 1;
    if (text.size() < kLength || std::memcmp(text.data(), prefix, kLength) != 0) {
        return false;
    }
    text.remove_prefix(kLength);
    return true;
}

bool take(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// Takes the literal `suffix` off the end of `text`.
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

// Takes the rest of the line, whose first `used` characters are already
// taken, and its line feed; `rest` is the line's text after those. False
// when there is no line feed or the line is longer than a log line may be.
bool takeRestOfLine(std::string_view& text, std::size_t used, std::string_view& rest) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || used + end > kMaxLogLine) {
        return false;
    }
    rest = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// Takes a decimal integer of at most nine digits, with an optional minus
// sign. Nothing the drill writes is longer; more digits mark a garbled line.
bool takeInt(std::string_view& text, int& value) {
    constexpr std::ptrdiff_t kMaxDigits = 9;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative ? 1 : 0;
    const char* const firstDigit = at;
    int magnitude = 0;
    for (; at != end && isDigit(*at); ++at) {
        if (at - firstDigit == kMaxDigits) {
            return false;
        }
        magnitude = magnitude * 10 + (*at - '0');
    }
    if (at == firstDigit) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    text.remove_prefix(static_cast<std::size_t>(at - text.data()));
    return true;
}

// The line that opens every record, whatever web-site name is in it; the
// drill's own line is checked first, at a stroke.
bool readSeparator(std::string_view& text) {
    constexpr std::string_view kOwnLine = kSeparatorLine;
    if (take(text, kOwnLine)) {
        return true;
    }
    std::string_view line;
    return takeRestOfLine(text, 0, line) && isSeparatorLine(line);
}

// "Test results for NAME:"; the name may hold anything, colons included.
bool readName(std::string_view& text, std::string& name) {
    constexpr std::size_t kLabel = sizeof kNameLabel - 1;
    std::string_view rest;
    if (!take(text, kNameLabel) || !takeRestOfLine(text, kLabel, rest) || !takeEnd(rest, ":")) {
        return false;
    }
    name.assign(rest);
    return true;
}

template <std::size_t N>
bool readTime(std::string_view& text, const char (&label)[N], LocalTime& time) {
    constexpr std::size_t kTimeLength = 24;
    if (!take(text, label) || text.size() <= kTimeLength || text[kTimeLength] != '\n') {
        return false;
    }
    const auto parsed = parseTimeText(text.substr(0, kTimeLength));
    if (!parsed) {
        return false;
    }
    time = *parsed;
    text.remove_prefix(kTimeLength + 1);
    return true;
}

// "Elapsed time:   73 seconds.": nearly always whole seconds; otherwise the
// general form of a floating value, such as 1.23457e+06.
bool readElapsed(std::string_view& text, std::string& elapsedText, double& seconds) {
    constexpr std::size_t kLabel = sizeof kElapsedLabel - 1;
    if (!take(text, kElapsedLabel)) {
        return false;
    }
    std::string_view rest = text;
    int whole = 0;
    if (takeInt(rest, whole)) {
        const std::string_view digits = text.substr(0, text.size() - rest.size());
        if (take(rest, kElapsedUnit) && take(rest, "\n")) {
            elapsedText.assign(digits);
            seconds = whole;
            text = rest;
            return true;
        }
    }
    std::string_view number;
    if (!takeRestOfLine(text, kLabel, number) || !takeEnd(number, kElapsedUnit)) {
        return false;
    }
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    elapsedText.assign(number);
    return error == std::errc{} && end == number.data() + number.size() && std::isfinite(seconds);
}

bool readDescription(std::string_view& text, int& problemCount) {
    return takeInt(text, problemCount) && problemCount > 0 && take(text, kProblemsText) &&
           take(text, "\n");
}

// "Results: 7 right out of 10, grade 70% / C", consistent with itself and
// with the problem count already read.
bool readResults(std::string_view& text, TestRecord& record) {
    int problemCount = 0;
    if (!take(text, kResultsLabel) || !takeInt(text, record.right) || !take(text, kRightOutOf) ||
        !takeInt(text, problemCount) || !take(text, kGradeLabel) || !takeInt(text, record.grade) ||
        !take(text, kLetterLabel)) {
        return false;
    }
    const bool consistent = problemCount == record.problemCount && record.right >= 0 &&
                            record.right <= problemCount &&
                            record.grade == std::int64_t{record.right} * 100 / problemCount;
    if (!consistent) {
        return false;
    }
    record.letter = gradeLetter(record.grade);
    return take(text, record.letter) && take(text, "\n");
}

bool readRating(std::string_view& text, int& score) {
    return take(text, kRatingLabel) && takeInt(text, score) && take(text, "\n");
}

}  // namespace

bool isSeparatorLine(std::string_view line) {
    // Most lines are told apart by their first character alone.
    return line.starts_with('-') && take(line, kSeparatorStart) && takeEnd(line, kSeparatorEnd);
}

const TestRecord* RecordParser::addLine(std::string_view line, bool overlong) {
    ++lineNumber_;
    if (!overlong && isSeparatorLine(line)) {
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
    if (nextPlace_ == 0 || overlong || !readWholeLine(nextPlace_, line)) {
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
    if (nextPlace_ != 0) {
        return nullptr;
    }
    // Lines ending in CR LF fail here and are left to addLine, which takes
    // the CR off.
    std::string_view rest = text;
    if (!readSeparator(rest)) {
        return nullptr;
    }
    for (std::size_t place = 1; place < kRecordLines; ++place) {
        if (!readPlace(place, rest)) {
            return nullptr;
        }
    }
    consumed = text.size() - rest.size();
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

bool RecordParser::readWholeLine(std::size_t place, std::string_view line) {
    lineWithFeed_.assign(line);
    lineWithFeed_ += '\n';
    std::string_view text = lineWithFeed_;
    return readPlace(place, text) && text.empty();
}

bool RecordParser::readPlace(std::size_t place, std::string_view& text) {
    switch (place) {
        case 1:
            return readName(text, record_.name);
        case 2:
            return readTime(text, kEndingLabel, record_.ended);
        case 3:
            return readTime(text, kStartingLabel, record_.started);
        case 4:
            return readElapsed(text, record_.elapsedText, record_.elapsed);
        case 5:
            return readDescription(text, record_.problemCount);
        case 6:
            return take(text, kFormLine);
        case 7:
            return take(text, kOperandsLine);
        case 8:
            return readResults(text, record_);
        case 9:
            return readRating(text, record_.score);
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
