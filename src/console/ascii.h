#pragma once

#include <string_view>

namespace mixdrill {

// Classes of characters as the C locale has them, whatever the current
// locale says: the logs and replies are read the same everywhere.

// A decimal digit.
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A space or a tab, the blanks within a line.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// White space: a blank, or a character that ends or breaks a line (what a
// reply may be surrounded by).
inline bool isWhiteSpace(char c) {
    return isBlank(c) || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The hexadecimal digits, lower case, each at its value.
inline constexpr std::string_view kLowerHexDigits = "0123456789abcdef";

}  // namespace mixdrill
