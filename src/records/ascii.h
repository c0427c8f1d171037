#pragma once

namespace mixdrill {

// A decimal digit, whatever the locale says.
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace mixdrill
