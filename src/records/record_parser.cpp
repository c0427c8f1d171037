#include "records/record_parser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "console/ascii.h"
#include "records/grade_table.h"
#include "records/problem_count.h"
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
bool readTime(std::string_view& text, const char (&label)[N], TimeTextReader& reader,
              LocalTime& time) {
    constexpr std::size_t kTimeLength = 24;
    if (!take(text, label) || text.size() <= kTimeLength || text[kTimeLength] != '\n') {
        return false;
    }
    const auto parsed = reader.read(text.substr(0, kTimeLength));
    if (!parsed) {
        return false;
    }
    time = *parsed;
    text.remove_prefix(kTimeLength + 1);
    return true;
}

// Elapsed seconds and the shown times come from one clock, but the shown
// times are wall-clock times: they may be a daylight-saving shift apart.
constexpr std::int64_t kMostShift = 3600;

// "Elapsed time:   73 seconds.": nearly always whole seconds; otherwise the
// general form of a floating value, such as 1.23457e+06. Either way no more
// than kMostShift from the seconds between the record's shown times (read
// before it), or no clock could have given it.
bool readElapsed(std::string_view& text, TestRecord& record) {
    constexpr std::size_t kLabel = sizeof kElapsedLabel - 1;
    if (!take(text, kElapsedLabel)) {
        return false;
    }
    const std::int64_t shown = shownSecondsBetween(record.started, record.ended);
    std::string_view rest = text;
    int whole = 0;
    if (takeInt(rest, whole)) {
        const std::string_view digits = text.substr(0, text.size() - rest.size());
        if (whole >= 0 && take(rest, kElapsedUnit) && take(rest, "\n")) {
            record.elapsedText.assign(digits);
            record.elapsed = whole;
            text = rest;
            return std::abs(whole - shown) <= kMostShift;
        }
    }
    std::string_view number;
    if (!takeRestOfLine(text, kLabel, number) || !takeEnd(number, kElapsedUnit)) {
        return false;
    }
    double& seconds = record.elapsed;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    record.elapsedText.assign(number);
    // A test never ends before it starts. %g keeps six digits, so the
    // seconds written may be off by half a unit of the sixth.
    constexpr double kRounding = 5e-6;
    return error == std::errc{} && end == number.data() + number.size() && std::isfinite(seconds) &&
           seconds >= 0 &&
           std::fabs(seconds - static_cast<double>(shown)) <= kMostShift + seconds * kRounding;
}

// Takes a seed: an unsigned 32-bit number in at most ten digits.
bool takeSeed(std::string_view& text, std::uint32_t& seed) {
    constexpr std::size_t kMaxDigits = 10;
    std::size_t digits = 0;
    std::uint64_t value = 0;
    while (digits < text.size() && digits < kMaxDigits + 1 && isDigit(text[digits])) {
        value = value * 10 + static_cast<std::uint64_t>(text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > kMaxDigits || value > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    text.remove_prefix(digits);
    return true;
}

// "10 problems, add/subtract mixed numbers", or "add" or "subtract" alone;
// "1 problem, " or "1 problems, " for one.
bool readDescription(std::string_view& text, int& problemCount, Operations& operations) {
    if (!takeInt(text, problemCount) || problemCount <= 0 || problemCount > kMostProblemsInATest ||
        !(take(text, kProblemsText) || (problemCount == 1 && take(text, kOneProblemText)))) {
        return false;
    }
    static const std::string kStandard =
        std::string(operationsText(Operations::kBoth)) + kMixedNumbersText + "\n";
    if (take(text, std::string_view(kStandard))) {
        operations = Operations::kBoth;
        return true;
    }
    for (const Operations candidate :
         {Operations::kBoth, Operations::kAddOnly, Operations::kSubtractOnly}) {
        std::string_view rest = text;
        if (take(rest, operationsText(candidate)) && take(rest, kMixedNumbersText) &&
            take(rest, "\n")) {
            operations = candidate;
            text = rest;
            return true;
        }
    }
    return false;
}

// "Problems are mixed numbers, lowest terms", then what else was narrowed.
bool readForm(std::string_view& text, ProblemSettings& settings) {
    // Nearly every record is of the standard test, read at a stroke.
    static const std::string kStandard = formLine({});
    if (take(text, std::string_view(kStandard))) {
        settings.noNegative = false;
        settings.seed.reset();
        return true;
    }
    if (!take(text, kFormText)) {
        return false;
    }
    settings.noNegative = take(text, kNoNegativeText);
    settings.seed.reset();
    if (take(text, kSeedText)) {
        std::uint32_t seed = 0;
        if (!takeSeed(text, seed)) {
            return false;
        }
        settings.seed = seed;
    }
    return take(text, "\n");
}

// "Operands = 1-10 / 1-10, reduced and displayed as mixed #s"; the drill
// draws numerators and denominators from one range.
bool readOperands(std::string_view& text, ProblemSettings& settings) {
    static const ProblemSettings kStandardSettings;
    static const std::string kStandard = operandsLine(kStandardSettings);
    if (take(text, std::string_view(kStandard))) {
        settings.low = kStandardSettings.low;
        settings.high = kStandardSettings.high;
        return true;
    }
    int low = 0;
    int high = 0;
    int secondLow = 0;
    int secondHigh = 0;
    if (!take(text, kOperandsLabel) || !takeInt(text, low) || !take(text, "-") ||
        !takeInt(text, high) || !take(text, " / ") || !takeInt(text, secondLow) ||
        !take(text, "-") || !takeInt(text, secondHigh) || !take(text, kOperandsEnd) ||
        !take(text, "\n")) {
        return false;
    }
    settings.low = low;
    settings.high = high;
    return low == secondLow && high == secondHigh && low >= ProblemSettings::kLowest &&
           low <= high && high <= ProblemSettings::kHighest;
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

// "Time/performance rating: 6": right replies times the grade, divided by
// the seconds taken (at least one), so never more than right times grade.
bool readRating(std::string_view& text, const TestRecord& record, int& score) {
    return take(text, kRatingLabel) && takeInt(text, score) && score >= 0 &&
           score <= record.right * record.grade && take(text, "\n");
}

}  // namespace

bool isSeparatorLine(std::string_view line) {
    // Most lines are told apart by their first character alone.
    return line.starts_with('-') && take(line, kSeparatorStart) && takeEnd(line, kSeparatorEnd);
}

bool isGluedSeparatorLine(std::string_view line) {
    if (!line.ends_with(kSeparatorEnd)) {
        return false;
    }
    for (std::size_t at = line.find(kSeparatorStart, 1); at != std::string_view::npos;
         at = line.find(kSeparatorStart, at + 1)) {
        if (isSeparatorLine(line.substr(at))) {
            return true;
        }
    }
    return false;
}

const TestRecord* RecordParser::addLine(std::string_view line, bool overlong) {
    ++lineNumber_;
    if (!overlong && isSeparatorLine(line)) {
        startRecord();
        return nullptr;
    }
    if (!overlong && isGluedSeparatorLine(line)) {
        if (nextPlace_ == 0 && !skipping_) {
            markBroken(lineNumber_);  // the fragment, outside any record
        }
        startRecord();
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
    return yieldRecord();
}

void RecordParser::startRecord() {
    if (nextPlace_ != 0) {
        markBroken(recordStart_);  // cut short by this separator
    }
    nextPlace_ = 1;
    skipping_ = false;
    recordStart_ = lineNumber_;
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
    // Unrolled, with readPlace inlined: each line's reader is compiled for
    // its place, with no dispatch between them.
#pragma GCC unroll 9
    for (std::size_t place = 1; place < kRecordLines; ++place) {
        if (!readPlace(place, rest)) {
            return nullptr;
        }
    }
    consumed = text.size() - rest.size();
    lineNumber_ += kRecordLines;
    skipping_ = false;
    return yieldRecord();
}

const TestRecord* RecordParser::yieldRecord() {
    const TestRecord* whole = &record();
    reading_ = (reading_ + 1) % records_.size();
    return whole;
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
            return readName(text, record().name);
        case 2:
            return readTime(text, kEndingLabel, times_, record().ended);
        case 3:
            return readTime(text, kStartingLabel, times_, record().started);
        case 4:
            return readElapsed(text, record());
        case 5:
            return readDescription(text, record().problemCount, record().settings.operations);
        case 6:
            return readForm(text, record().settings);
        case 7:
            return readOperands(text, record().settings);
        case 8:
            return readResults(text, record());
        case 9:
            return readRating(text, record(), record().score);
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
