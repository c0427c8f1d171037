#include "records/time_text.h"

#include <array>
#include <cstdint>

#include "records/ascii.h"
#include "records/format_text.h"

namespace mixdrill {
namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Three letters as one number, so that a name is matched in one comparison.
constexpr std::uint32_t code(const char* three) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(three[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(three[2]));
}

// The place of a three-letter name in `names` from 1, or 0 when it is none.
template <std::size_t N>
int nameNumber(const std::array<const char*, N>& names, const char* text) {
    const std::uint32_t wanted = code(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (code(names[i]) == wanted) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

constexpr int kNotANumber = -1;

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

bool separatorsInPlace(const char* text) {
    return text[3] == ' ' && text[7] == ' ' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':' && text[19] == ' ';
}

}  // namespace

std::string timeText(const LocalTime& time) {
    // The year is the only field that may leave its range (a broken clock);
    // the others come from the calendar.
    return formatText("%.3s %.3s %02d %02d:%02d:%02d %4d\n",
                      kWeekdays.at(static_cast<std::size_t>(time.weekday())),
                      kMonths.at(static_cast<std::size_t>(time.month - 1)), time.day, time.hour,
                      time.minute, time.second, time.year);
}

std::optional<LocalTime> parseTimeText(std::string_view text) {
    // "Www Mmm DD HH:MM:SS YYYY"
    constexpr std::size_t kLength = 24;
    if (text.size() != kLength) {
        return std::nullopt;
    }
    const char* at = text.data();
    const bool knownWeekday = nameNumber(kWeekdays, at) != 0;
    const LocalTime time{yearAt(at + 20),    nameNumber(kMonths, at + 4), twoDigits(at + 8),
                         twoDigits(at + 11), twoDigits(at + 14),          twoDigits(at + 17)};
    // No clock gives a year before 1 (the calendar has no year 0).
    const bool inRange = time.year >= 1 && isCalendarDay(time.year, time.month, time.day) &&
                         time.hour >= 0 && time.hour <= 23 && time.minute >= 0 &&
                         time.minute <= 59 && time.second >= 0 && time.second <= 60;
    if (!knownWeekday || !separatorsInPlace(at) || !inRange) {
        return std::nullopt;
    }
    return time;
}

}  // namespace mixdrill
