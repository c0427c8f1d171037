#include "records/time_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "console/ascii.h"
#include "console/format_text.h"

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

// The names' codes, worked out when compiling.
template <std::size_t N>
constexpr std::array<std::uint32_t, N> codesOf(const std::array<const char*, N>& names) {
    std::array<std::uint32_t, N> codes{};
    for (std::size_t i = 0; i < N; ++i) {
        codes.at(i) = code(names.at(i));
    }
    return codes;
}

constexpr auto kWeekdayCodes = codesOf(kWeekdays);
constexpr auto kMonthCodes = codesOf(kMonths);

// The place of a three-letter name among `codes` from 1, or 0 when it is
// none. Every code is compared, with no branch to mispredict on a log whose
// dates come in no order.
template <std::size_t N>
int nameNumber(const std::array<std::uint32_t, N>& codes, const char* text) {
    const std::uint32_t wanted = code(text);
    int number = 0;
    for (std::size_t i = 0; i < N; ++i) {
        number |= codes[i] == wanted ? static_cast<int>(i) + 1 : 0;
    }
    return number;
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

// A time text's day: its weekday (any day's name), month, day and year, in
// their places; the time of day is left at midnight.
std::optional<LocalTime> dayOf(const char* text) {
    const bool knownWeekday = nameNumber(kWeekdayCodes, text) != 0;
    const LocalTime day{yearAt(text + 20), nameNumber(kMonthCodes, text + 4), twoDigits(text + 8)};
    // No clock gives a year before 1 (the calendar has no year 0).
    if (!knownWeekday || text[3] != ' ' || text[7] != ' ' || text[10] != ' ' || text[19] != ' ' ||
        day.year < 1 || !isCalendarDay(day.year, day.month, day.day)) {
        return std::nullopt;
    }
    return day;
}

// Reads a time text's time of day, "HH:MM:SS" from its 12th byte, into
// `time`. Each byte's distance from '0' is taken as unsigned, so that one
// comparison tells a digit.
bool readTimeOfDay(const char* text, LocalTime& time) {
    const auto digit = [text](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[at])) - '0';
    };
    const unsigned hourTens = digit(11);
    const unsigned hourUnits = digit(12);
    const unsigned minuteTens = digit(14);
    const unsigned minuteUnits = digit(15);
    const unsigned secondTens = digit(17);
    const unsigned secondUnits = digit(18);
    time.hour = static_cast<int>(hourTens * 10 + hourUnits);
    time.minute = static_cast<int>(minuteTens * 10 + minuteUnits);
    time.second = static_cast<int>(secondTens * 10 + secondUnits);
    // A leap second is 60; the units of every other field are digits.
    const bool digits =
        std::max({hourUnits, minuteUnits, secondUnits}) <= 9 && minuteTens <= 5 && secondTens <= 6;
    return digits && text[13] == ':' && text[16] == ':' && time.hour <= 23 && time.second <= 60;
}

constexpr std::size_t kTimeTextLength = 24;  // "Www Mmm DD HH:MM:SS YYYY"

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
    if (text.size() != kTimeTextLength) {
        return std::nullopt;
    }
    auto time = dayOf(text.data());
    if (!time || !readTimeOfDay(text.data(), *time)) {
        return std::nullopt;
    }
    return time;
}

namespace {

// The bytes at `text` as one number, to compare them at a stroke.
template <typename Number>
Number bytesAt(const char* text) {
    Number bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    return bytes;
}

}  // namespace

bool TimeTextReader::sameDay(const char* text) const {
    // "Www Mmm DD " in two overlapping words, " YYYY" in a word and a byte.
    const char* day = dayText_.data();
    return known_ && bytesAt<std::uint64_t>(text) == bytesAt<std::uint64_t>(day) &&
           bytesAt<std::uint64_t>(text + 3) == bytesAt<std::uint64_t>(day + 3) &&
           bytesAt<std::uint32_t>(text + 19) == bytesAt<std::uint32_t>(day + 19) &&
           text[23] == day[23];
}

std::optional<LocalTime> TimeTextReader::read(std::string_view text) {
    if (text.size() != kTimeTextLength) {
        return std::nullopt;
    }
    const char* at = text.data();
    if (!sameDay(at)) {
        const auto day = dayOf(at);
        if (!day) {
            return std::nullopt;
        }
        day_ = *day;
        std::memcpy(dayText_.data(), at, kTimeTextLength);
        known_ = true;
    }
    LocalTime time = day_;
    if (!readTimeOfDay(at, time)) {
        return std::nullopt;
    }
    return time;
}

}  // namespace mixdrill
