#include "console/format_text.h"

#include <array>
#include <cstdarg>
#include <cstdio>

namespace mixdrill {

std::string formatText(const char* format, ...) {
    // Nearly every message fits the first try; a longer one (a long name) is
    // formatted again at its full length.
    std::array<char, 256> firstTry{};
    std::va_list args;
    va_start(args, format);
    std::va_list argsForRetry;
    va_copy(argsForRetry, args);
    const int length = std::vsnprintf(firstTry.data(), firstTry.size(), format, args);
    va_end(args);

    std::string text;
    if (length > 0 && static_cast<std::size_t>(length) < firstTry.size()) {
        text.assign(firstTry.data(), static_cast<std::size_t>(length));
    } else if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        // vsnprintf writes a terminator too; std::string keeps room for one.
        std::vsnprintf(text.data(), text.size() + 1, format, argsForRetry);
    }
    va_end(argsForRetry);
    return text;
}

std::string countText(std::size_t count, std::string_view noun) {
    return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace mixdrill
