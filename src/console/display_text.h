#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mixdrill {

// Text from a log made safe to show on a terminal, with the columns it takes
// there (by the locale's wcwidth: none for a combining mark, two for a wide
// character).
struct DisplayText {
    std::string text;
    std::size_t width = 0;
};

// Shows a name (or any text read from a file) as written, except for what a
// terminal would act on instead of showing: control characters, and bytes
// that are not characters of the locale's character set (any byte past
// ASCII unless the set is UTF-8; invalid UTF-8, C1 controls and the
// bidirectional controls, such as U+202E, when it is).
// Those are written as \xNN.
DisplayText displayText(std::string_view raw, bool utf8);

// The front of shown text that takes at most `columns` columns, `mark` (of
// `markWidth` columns) at its end when something was cut: whole characters
// and whole \xNN escapes only.
DisplayText cutToColumns(const DisplayText& shown, std::size_t columns, std::string_view mark,
                         std::size_t markWidth);

}  // namespace mixdrill
