/*
 * Converts between ISO text, calendar days, day counts from 1970-01-01 and the platform's local
 * time. Both parsers read fixed positions through datePrefix, and dateText is cut from isoText.
 * The day count and its inverse share one shift and the same 400-year eras, so a change to one
 * needs the matching change in the other.
 */
#include "records/local_time.h"

#include <array>
#include <cstdio>

#include "console/ascii.h"

namespace mixdrill {
namespace {

// The number in text[at, at + digits), all of it digits.
std::optional<int> fixedNumber(std::string_view text, std::size_t at, std::size_t digits) {
    if (text.size() < at + digits) {
        return std::nullopt;
    }
    const std::string_view field = text.substr(at, digits);
    int value = 0;
    for (const char c : field) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "YYYY-MM-DD" at the front of text.
std::optional<LocalTime> datePrefix(std::string_view text) {
    const auto year = fixedNumber(text, 0, 4);
    const auto month = fixedNumber(text, 5, 2);
    const auto day = fixedNumber(text, 8, 2);
    // The fields are tested first: a day found at 8 proves the text has at least 10 characters,
    // which keeps the indexing of 4 and 7 in range.
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' ||
        !isCalendarDay(*year, *month, *day)) {
        return std::nullopt;
    }
    return LocalTime{*year, *month, *day, 0, 0, 0};
}

}  // namespace

std::int64_t LocalTime::daysSinceEpoch() const {
    // The days-from-civil method: the year is counted from March, so that
    // February's leap day comes last.
    const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
    // Division cuts toward zero, so a negative year is moved down by 399 first: year -1 falls in
    // era -1 as its year 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months from March run in groups of five that last 153 days. 1 March gives 0, and 1 January,
    // month 10 of this count, gives 1532 / 5 = 306.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 is the count from 1 March of year 0 to
    // 1970-01-01, which therefore gives 0.
    return era * 146097 + dayOfEra - 719468;
}

LocalTime dayAfterEpoch(std::int64_t days) {
    // The civil-from-days method, daysSinceEpoch run backwards.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Taking the leap days out first makes the division by 365 exact enough at the edges: the
    // era's last day, 146096, becomes 145999 and gives year 399, not 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t fromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = fromMarch < 10 ? fromMarch + 3 : fromMarch - 9;
    LocalTime day;
    // January and February close a year counted from March, so they belong to the next calendar
    // year.
    day.year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    day.month = static_cast<int>(month);
    day.day = static_cast<int>(dayOfYear - (153 * fromMarch + 2) / 5 + 1);
    return day;
}

// Sunday is 0. Adding 7 after the first remainder keeps days before 1970 in range: day -5 gives
// -1, then 6, a Saturday.
int LocalTime::weekday() const {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((daysSinceEpoch() + 4) % 7 + 7) % 7);
}

std::string LocalTime::isoText() const {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return text.data();
}

std::string LocalTime::dateText() const {
    return isoText().substr(0, 10);
}

// The exact length matters, since datePrefix alone would also take a date with more text after it.
std::optional<LocalTime> parseIsoDate(std::string_view text) {
    return text.size() == 10 ? datePrefix(text) : std::nullopt;
}

std::optional<LocalTime> parseIsoLocalTime(std::string_view text) {
    auto time = datePrefix(text);
    const auto hour = fixedNumber(text, 11, 2);
    const auto minute = fixedNumber(text, 14, 2);
    const auto second = fixedNumber(text, 17, 2);
    // Seconds found at 17 prove the text reaches 19 characters, so these indexes are in range.
    // Text after the seconds, such as a zone offset, is ignored, and 60 is let through for a leap
    // second.
    if (!time || !hour || !minute || !second || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || *hour > 23 || *minute > 59 || *second > 60) {
        return std::nullopt;
    }
    time->hour = *hour;
    time->minute = *minute;
    time->second = *second;
    return time;
}

LocalTime localTimeAt(std::time_t calendarSeconds) {
    std::tm local{};
    if (localtime_r(&calendarSeconds, &local) == nullptr) {
        // A time that cannot be broken down comes out as 1900-01-00 00:00:00, whose day 0 no real
        // date has; isoTimeWithOffset gives an empty text instead.
        local = std::tm{};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

ClockTime clockTimeAt(std::time_t calendarSeconds) {
    return {localTimeAt(calendarSeconds), isoTimeWithOffset(calendarSeconds)};
}

std::string isoTimeWithOffset(std::time_t calendarSeconds) {
    std::tm local{};
    if (localtime_r(&calendarSeconds, &local) == nullptr) {
        return {};
    }
    // The sign is printed apart, so hours and minutes are taken from the magnitude: -12600 seconds
    // is 210 minutes, written "-03:30".
    const long offsetMinutes = (local.tm_gmtoff < 0 ? -local.tm_gmtoff : local.tm_gmtoff) / 60;
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, local.tm_gmtoff < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text.data();
}

}  // namespace mixdrill
