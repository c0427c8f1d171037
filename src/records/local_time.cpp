#include "records/local_time.h"

#include <array>
#include <cstdio>

namespace mixdrill {

std::int64_t LocalTime::sortKey() const {
    return ((((std::int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 +
           second;
}

int LocalTime::weekday() const {
    // Days since 1970-01-01 (a Thursday) by the civil-from-days method: the
    // year is counted from March, so that February's leap day comes last.
    const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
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

LocalTime localTimeAt(std::time_t calendarSeconds) {
    std::tm local{};
    if (localtime_r(&calendarSeconds, &local) == nullptr) {
        local = std::tm{};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string isoTimeWithOffset(std::time_t calendarSeconds) {
    std::tm local{};
    if (localtime_r(&calendarSeconds, &local) == nullptr) {
        return {};
    }
    const long offsetMinutes = (local.tm_gmtoff < 0 ? -local.tm_gmtoff : local.tm_gmtoff) / 60;
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, local.tm_gmtoff < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text.data();
}

}  // namespace mixdrill
