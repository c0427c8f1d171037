#include "progress/local_time.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace mixdrill {
namespace {

// Three letters as one number, so a name is matched with one comparison.
constexpr std::uint32_t code(const char* three) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(three[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[2]));
}

constexpr std::array<std::uint32_t, 7> kWeekdays = {
    code("Sun"), code("Mon"), code("Tue"), code("Wed"), code("Thu"), code("Fri"), code("Sat")};
constexpr std::array<std::uint32_t, 12> kMonths = {
    code("Jan"), code("Feb"), code("Mar"), code("Apr"), code("May"), code("Jun"),
    code("Jul"), code("Aug"), code("Sep"), code("Oct"), code("Nov"), code("Dec")};

constexpr int kNotANumber = -1;

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : kNotANumber;
}

// The value of the two digits at `text`, or kNotANumber.
int twoDigits(const char* text) {
    const int tens = digit(text[0]);
    const int units = digit(text[1]);
    return tens < 0 || units < 0 ? kNotANumber : tens * 10 + units;
}

// A year printed right-aligned in four columns: blanks, then digits.
int yearAt(const char* text) {
    int year = 0;
    bool digitsBegun = false;
    for (int i = 0; i < 4; ++i) {
        if (text[i] == ' ' && !digitsBegun && i < 3) {
            continue;
        }
        const int value = digit(text[i]);
        if (value < 0) {
            return kNotANumber;
        }
        digitsBegun = true;
        year = year * 10 + value;
    }
    return year;
}

bool separatorsInPlace(const char* text) {
    return text[3] == ' ' && text[7] == ' ' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':' && text[19] == ' ';
}

// The month's number from 1, or 0 for no month's name.
int monthNumber(const char* text) {
    const auto* const found = std::find(kMonths.begin(), kMonths.end(), code(text));
    return found == kMonths.end() ? 0 : static_cast<int>(found - kMonths.begin()) + 1;
}

}  // namespace

std::int64_t LocalTime::sortKey() const {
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
    return isoText().substr(0, 10);
}

std::optional<LocalTime> parseTimeText(std::string_view text) {
    // "Www Mmm DD HH:MM:SS YYYY"
    constexpr std::size_t kLength = 24;
    if (text.size() != kLength) {
        return std::nullopt;
    }
    const char* at = text.data();
    const bool knownWeekday =
        std::find(kWeekdays.begin(), kWeekdays.end(), code(at)) != kWeekdays.end();
    const LocalTime time{yearAt(at + 20),    monthNumber(at + 4), twoDigits(at + 8),
                         twoDigits(at + 11), twoDigits(at + 14),  twoDigits(at + 17)};
    const bool inRange = time.month != 0 && time.day >= 1 && time.day <= 31 && time.hour >= 0 &&
                         time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
                         time.second >= 0 && time.second <= 60 && time.year >= 0;
    if (!knownWeekday || !separatorsInPlace(at) || !inRange) {
        return std::nullopt;
    }
    return time;
}

}  // namespace mixdrill
