#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/local_time.h"

namespace mixdrill {

// The time text: a local time in 25 characters, newline included, such as
// "Mon Dec 14 09:05:03 2026\n": English weekday and month whatever the
// locale, the day with a leading zero, a 24-hour clock and the year in four
// columns.
std::string timeText(const LocalTime& time);

// Reads a time text without its newline. Any weekday's name is taken, as
// the log has it; yields nothing for anything that is not a time text.
std::optional<LocalTime> parseTimeText(std::string_view text);

// Reads time texts as parseTimeText does, one after another, faster where a
// text is of the same day as the last one read whole (as nearly all of a
// log's are): the day's part of the text is then compared, not read again.
class TimeTextReader {
public:
    std::optional<LocalTime> read(std::string_view text);

private:
    bool sameDay(const char* text) const;

    bool known_ = false;
    // The last text whose day was read whole, and that day.
    std::array<char, 24> dayText_{};
    LocalTime day_;
};

}  // namespace mixdrill
