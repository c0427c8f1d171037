#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mixdrill {

// A local wall-clock time as the drill's records show it. The records carry
// no zone, so neither does this.
struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Orders times as the calendar does.
    std::int64_t sortKey() const;
    // "2026-12-14T14:01:13"
    std::string isoText() const;
    // "2026-12-14"
    std::string dateText() const;

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Reads a time text without its newline, such as "Mon Dec 14 14:01:13 2026":
// English weekday and month, day with a leading zero, 24-hour clock, and the
// year in four columns. Yields nothing for anything else.
std::optional<LocalTime> parseTimeText(std::string_view text);

}  // namespace mixdrill
