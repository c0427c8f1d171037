#include "records/local_forms.h"

#include <cstddef>
#include <ctime>
#include <string_view>

#include "console/named_text.h"
#include "console/translation.h"

namespace mixdrill {
namespace {

constexpr std::string_view kIsoDay = "%Y-%m-%d";

// `day` by the strftime format the catalogue gives for `use`.
std::string dayText(const LocalTime& day, const char* format) {
    // In English, or where the catalogue keeps the English form, the day
    // as the logs write it (a year under 1000 with its leading zeros).
    if (!translating() || format == kIsoDay) {
        return day.dateText();
    }
    std::tm time{};
    time.tm_year = day.year - 1900;
    time.tm_mon = day.month - 1;
    time.tm_mday = day.day;
    time.tm_wday = day.weekday();
    return timeText(format, time);
}

template <typename Form>
std::string isoDayText(std::string_view isoDay, Form form) {
    const auto day = parseIsoDate(isoDay);
    return day ? form(*day) : std::string(isoDay);
}

}  // namespace

std::string dayInWords(const LocalTime& day) {
    if (day.day == 1) {
        // TRANSLATORS: a strftime format for the first day of a month in
        // words, where your language writes it otherwise than the other
        // days ("1er %B %Y" in French); else the same as a day in words.
        return dayText(day, trc("strftime: the first of a month in words", "%Y-%m-%d"));
    }
    // TRANSLATORS: a strftime format for a day in a sentence or a heading,
    // in your language's words: "%-d. %B %Y" writes "3. Januar 2027" (%-d
    // the day without a leading zero, %B the month's name, %Y the year).
    return dayText(day, trc("strftime: a day in words", "%Y-%m-%d"));
}

std::string dayInFigures(const LocalTime& day) {
    // TRANSLATORS: a strftime format for a day in a table's cell or under a
    // chart, in figures as your schools write it: "%d.%m.%Y" writes
    // "03.01.2027".
    return dayText(day, trc("strftime: a day in figures", "%Y-%m-%d"));
}

std::string dayInWords(std::string_view isoDay) {
    return isoDayText(isoDay, [](const LocalTime& day) { return dayInWords(day); });
}

std::string dayInFigures(std::string_view isoDay) {
    return isoDayText(isoDay, [](const LocalTime& day) { return dayInFigures(day); });
}

std::string timeInFigures(std::string_view isoTime) {
    constexpr std::size_t kDayLength = 10;  // "2027-01-05"
    if (isoTime.size() <= kDayLength || isoTime[kDayLength] != 'T') {
        return std::string(isoTime);
    }
    const std::string day = dayInFigures(isoTime.substr(0, kDayLength));
    if (day == isoTime.substr(0, kDayLength)) {
        return std::string(isoTime);
    }
    return day + " " + std::string(isoTime.substr(kDayLength + 1));
}

std::string percentText(int percent) {
    // TRANSLATORS: a whole percentage; put a (no-break) space before the
    // sign if your language writes one.
    return fillNamed(trc("a percentage", "{percent}%"), {{"percent", std::to_string(percent)}});
}

}  // namespace mixdrill
