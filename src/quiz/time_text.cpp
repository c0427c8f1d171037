#include "quiz/time_text.h"

#include <array>

#include "quiz/format_text.h"

namespace mixdrill {

std::string timeText(std::time_t calendarSeconds) {
    static constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                             "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A time the platform cannot break down (a year past its range) shows as
    // the zeroed fields rather than reading anything unset.
    std::tm local{};
    if (localtime_r(&calendarSeconds, &local) == nullptr) {
        local = std::tm{};
    }
    return formatText("%.3s %.3s %02d %02d:%02d:%02d %4d\n", kWeekdays.at(local.tm_wday),
                      kMonths.at(local.tm_mon), local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec, local.tm_year + 1900);
}

}  // namespace mixdrill
