#include "progress/local_time.h"

#include <array>
#include <cstdio>

namespace mixdrill {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The value of `count` digits at `at`, or -1 when any of them is not a digit.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A year printed right-aligned in four columns: blanks, then digits.
int yearAt(std::string_view text, std::size_t at) {
    std::size_t first = at;
    while (first < at + 3 && text[first] == ' ') {
        ++first;
    }
    return digitsAt(text, first, at + 4 - first);
}

bool separatorsInPlace(std::string_view text) {
    return text[3] == ' ' && text[7] == ' ' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':' && text[19] == ' ';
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
    if (text.size() != kLength || !separatorsInPlace(text)) {
        return std::nullopt;
    }
    bool knownWeekday = false;
    for (std::string_view weekday : kWeekdays) {
        knownWeekday = knownWeekday || text.substr(0, 3) == weekday;
    }
    LocalTime time;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
        if (text.substr(4, 3) == kMonths[i]) {
            time.month = static_cast<int>(i) + 1;
        }
    }
    time.day = digitsAt(text, 8, 2);
    time.hour = digitsAt(text, 11, 2);
    time.minute = digitsAt(text, 14, 2);
    time.second = digitsAt(text, 17, 2);
    time.year = yearAt(text, 20);
    const bool inRange = time.month != 0 && time.day >= 1 && time.day <= 31 && time.hour >= 0 &&
                         time.hour <= 23 && time.minute >= 0 && time.minute <= 59 &&
                         time.second >= 0 && time.second <= 60 && time.year >= 0;
    if (!knownWeekday || !inRange) {
        return std::nullopt;
    }
    return time;
}

}  // namespace mixdrill
