#pragma once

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

}  // namespace mixdrill
