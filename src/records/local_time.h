#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace mixdrill {

// A local wall-clock time as the records log shows it. The log carries no
// zone, so neither does this.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Orders times as the calendar does.
    std::int64_t sortKey() const {
        return ((((std::int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) *
                   100 +
               second;
    }
    // 0 for Sunday to 6 for Saturday, from the date in the Gregorian calendar.
    int weekday() const;
    // Days from 1970-01-01 to this date in the Gregorian calendar.
    std::int64_t daysSinceEpoch() const;
    // Seconds from midnight, as the clock shows them.
    std::int64_t secondOfDay() const { return (std::int64_t{hour} * 60 + minute) * 60 + second; }
    // "2026-12-14T14:01:13"
    std::string isoText() const;
    // "2026-12-14"
    std::string dateText() const;
    // Orders days as the calendar does.
    std::int64_t dayKey() const { return (std::int64_t{year} * 100 + month) * 100 + day; }

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The day `days` after 1970-01-01 in the Gregorian calendar, at midnight:
// the inverse of daysSinceEpoch.
LocalTime dayAfterEpoch(std::int64_t days);

// The seconds from `from` to `to` as their clocks show them: with no zone,
// a daylight-saving shift between the two is not counted.
inline std::int64_t shownSecondsBetween(const LocalTime& from, const LocalTime& to) {
    constexpr std::int64_t kSecondsADay = 86400;
    // Nearly every test starts and ends on one day.
    const bool oneDay = from.day == to.day && from.month == to.month && from.year == to.year;
    const std::int64_t days = oneDay ? 0 : to.daysSinceEpoch() - from.daysSinceEpoch();
    return days * kSecondsADay + to.secondOfDay() - from.secondOfDay();
}

// True for a day that the Gregorian calendar has: month 1 to 12, and a day
// within that month (29 February only in a leap year).
inline bool isCalendarDay(int year, int month, int day) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    if (month != 2) {
        return day <= kDays.at(static_cast<std::size_t>(month - 1));
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (leap ? 29 : 28);
}

// A date as "2026-12-14", a real day of the Gregorian calendar, at midnight.
std::optional<LocalTime> parseIsoDate(std::string_view text);

// The local time at the front of an ISO 8601 time such as
// "2026-12-14T19:30:00+05:30" (what follows the seconds is not read).
std::optional<LocalTime> parseIsoLocalTime(std::string_view text);

// Calendar seconds as local time under the platform's zone (TZ). A time the
// platform cannot break down (a year past its range) comes out as the zeroed
// fields of a broken-down time: day 0 of January 1900.
LocalTime localTimeAt(std::time_t calendarSeconds);

// Calendar seconds as local time in ISO 8601 with the zone's offset, such
// as "2026-12-14T19:30:00+05:30".
std::string isoTimeWithOffset(std::time_t calendarSeconds);

// A moment of the platform's clock: as the records log compares times, and
// as a message says it, with the zone's offset as the per-problem log has.
struct ClockTime {
    LocalTime local;
    std::string isoText;  // "2026-12-14T19:30:00+05:30"
};
ClockTime clockTimeAt(std::time_t calendarSeconds);

}  // namespace mixdrill
