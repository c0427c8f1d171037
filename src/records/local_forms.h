#pragma once

#include <string>
#include <string_view>

#include "records/local_time.h"

namespace mixdrill {

// Days and figures as the chosen language writes them for a teacher, in
// the summary's tables, warnings and page; in English as they always were.

// A day in a sentence or a heading: "3. Januar 2027", "3 de enero de
// 2027"; "2027-01-03" in English.
std::string dayInWords(const LocalTime& day);

// A day in a table's cell or on a chart's axis, where room is short:
// "03.01.2027", "03/01/2027"; "2027-01-03" in English.
std::string dayInFigures(const LocalTime& day);

// The same of a day written "2027-01-03", as the totals and the page's
// dates hold it; any other text as it is.
std::string dayInWords(std::string_view isoDay);
std::string dayInFigures(std::string_view isoDay);

// A moment written "2027-01-05T00:00:00+00:00", its day in figures and its
// time of day as they are: "05.01.2027 00:00:00+00:00"; in English, or for
// any other text, as it is.
std::string timeInFigures(std::string_view isoTime);

// A whole percentage: "80%", or "80 %" where the language writes a space
// before the sign.
std::string percentText(int percent);

}  // namespace mixdrill
