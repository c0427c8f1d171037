/*
 * Reads the fixed-width time text of the records into a LocalTime, and turns a LocalTime into a
 * sort key or ISO text. Parsing takes every field from its fixed offset first and judges them
 * together afterwards, the helpers marking a bad field with a value outside its range. Nothing
 * here consults a time zone or the system's locale.
 */
#include "progress/local_time.h"

#include <array>
#include <cstdio>

namespace mixdrill {
namespace {

// Three letters as one number, so that names can be told apart by a switch.
constexpr std::uint32_t code(const char* three) {
    // Going through unsigned char keeps a byte above 127 from being sign-extended over the other
    // two. "Sun" becomes 0x53756E. Three bytes are read and no terminator is needed.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(three[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[2]));
}

// The match is exact, including case: "Mon" is known, "MON" is not.
bool isWeekday(const char* text) {
    switch (code(text)) {
        case code("Sun"):
        case code("Mon"):
        case code("Tue"):
        case code("Wed"):
        case code("Thu"):
        case code("Fri"):
        case code("Sat"):
            return true;
        default:
            return false;
    }
}

// The month's number from 1, or 0 for no month's name.
int monthNumber(const char* text) {
    switch (code(text)) {
        case code("Jan"):
            return 1;
        case code("Feb"):
            return 2;
        case code("Mar"):
            return 3;
        case code("Apr"):
            return 4;
        case code("May"):
            return 5;
        case code("Jun"):
            return 6;
        case code("Jul"):
            return 7;
        case code("Aug"):
            return 8;
        case code("Sep"):
            return 9;
        case code("Oct"):
            return 10;
        case code("Nov"):
            return 11;
        case code("Dec"):
            return 12;
        default:
            return 0;
    }
}

constexpr int kNotANumber = -1;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of the two digits at `text`, or kNotANumber.
int twoDigits(const char* text) {
    if (!isDigit(text[0]) || !isDigit(text[1])) {
        return kNotANumber;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

// A year printed right-aligned in four columns: blanks, then digits.
int yearAt(const char* text) {
    int column = 0;
    // At most three blanks are skipped, so the last column must hold a digit. "  26" gives 26,
    // while four blanks, or a blank after a digit, give kNotANumber.
    while (column < 3 && text[column] == ' ') {
        ++column;
    }
    int year = 0;
    for (; column < 4; ++column) {
        if (!isDigit(text[column])) {
            return kNotANumber;
        }
        year = year * 10 + (text[column] - '0');
    }
    return year;
}

// Reads as far as offset 19, so the text's length must have been checked before the call.
bool separatorsInPlace(const char* text) {
    return text[3] == ' ' && text[7] == ' ' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':' && text[19] == ' ';
}

}  // namespace

std::int64_t LocalTime::sortKey() const {
    // Each field after the year gets two decimal places, which keeps the order right because each
    // stays below 100. 2026-12-14 14:01:13 becomes 20261214140113, too large for 32 bits, hence
    // the 64-bit year at the start. The difference of two keys is not a number of seconds.
    return ((((std::int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 +
           second;
}

std::string LocalTime::isoText() const {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text.data();
}

std::string LocalTime::dateText() const {
    // The date is the ten characters before the "T", given a year of four digits.
    return isoText().substr(0, 10);
}

std::optional<LocalTime> parseTimeText(std::string_view text) {
    // "Www Mmm DD HH:MM:SS YYYY"
    constexpr std::size_t kLength = 24;
    // This has to come first: the reads below use fixed offsets up to 23 and do no bounds checks
    // of their own.
    if (text.size() != kLength) {
        return std::nullopt;
    }
    const char* at = text.data();
    const bool knownWeekday = isWeekday(at);
    const LocalTime time{yearAt(at + 20),    monthNumber(at + 4), twoDigits(at + 8),
                         twoDigits(at + 11), twoDigits(at + 14),  twoDigits(at + 17)};
    // A field that was not a number is -1, or 0 for the month, and so fails the same tests as one
    // out of range. Second 60 is let in for a leap second.
    const bool inRange = time.month != 0 && time.day >= 1 && time.day <= 31 && time.hour >= 0 &&
                         time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
                         time.second >= 0 && time.second <= 60 && time.year >= 0;
    if (!knownWeekday || !separatorsInPlace(at) || !inRange) {
        return std::nullopt;
    }
    return time;
}

}  // namespace mixdrill
