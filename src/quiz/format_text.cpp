#include "quiz/format_text.h"

#include <cstdarg>
#include <cstdio>

namespace mixdrill {

std::string formatText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list argsForLength;
    va_copy(argsForLength, args);
    const int length = std::vsnprintf(nullptr, 0, format, argsForLength);
    va_end(argsForLength);

    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length));
        // vsnprintf writes a terminator too; std::string keeps room for one.
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}

}  // namespace mixdrill
