#pragma once

#include <ctime>
#include <string>

namespace mixdrill {

// A calendar time as local wall-clock time in 25 characters, newline
// included, such as "Mon Dec 14 09:05:03 2026\n". Names are English whatever
// the locale; the zone is the platform's (TZ).
std::string timeText(std::time_t calendarSeconds);

}  // namespace mixdrill
