#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mixdrill {

// A sentence as the drill shows it when it teaches: lines of at most 72
// columns after a four-space indent, broken between words, a whole number
// and the fraction after it ("7 1/3") kept on one line.
std::string indented(const std::string& sentence);

// Any text so broken between words into lines of at most `width` columns,
// the indent's included: the first line after `firstIndent`, each other
// after `indent`. A word longer than a line has it to itself.
std::string wrapped(std::string_view text, std::size_t width, std::string_view firstIndent,
                    std::string_view indent);

// A line (with its newline) of a report or a sheet in the learner's
// language, broken between words at 80 columns, its further lines after
// `indent`; in English, the line as it always was, however long.
std::string fittedInLanguage(const std::string& line, std::string_view indent);

}  // namespace mixdrill
