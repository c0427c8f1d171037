#include "console/display_text.h"

#include <algorithm>
#include <array>
#include <cwchar>

#include "console/utf8.h"

namespace mixdrill {
namespace {

void appendEscaped(DisplayText& shown, unsigned char byte) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    shown.text += "\\x";
    shown.text += kHex[byte >> 4];
    shown.text += kHex[byte & 0xF];
    shown.width += 4;
}

// The code point of a well-formed sequence of `length` bytes.
char32_t codePoint(std::string_view sequence) {
    constexpr std::array<unsigned char, 5> kLeadMask = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<unsigned char>(sequence[0]) & kLeadMask.at(sequence.size());
    for (const char c : sequence.substr(1)) {
        point = (point << 6) | (static_cast<unsigned char>(c) & 0x3F);
    }
    return point;
}

// The characters that change the direction of the text around them: a name
// holding one could reorder the rest of its line on screen.
bool isBidiControl(char32_t point) {
    return point == 0x061C || point == 0x200E || point == 0x200F ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at the front of `text` that is
// a printable character (not a C1 control or a bidirectional control), or 0.
std::size_t printableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = utf8SequenceLength(lead);
    unsigned char low = 0x80;  // the range of the first continuation byte
    unsigned char high = 0xBF;
    if (length == 3) {
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (length == 4) {
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length < 2 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isUtf8Continuation(byte(i))) {
            return 0;
        }
    }
    const bool c1Control = lead == 0xC2 && byte(1) <= 0x9F;
    return c1Control || isBidiControl(codePoint(text.substr(0, length))) ? 0 : length;
}

// The columns a printable character takes by the locale: none for a
// combining mark, two for a wide one. One where the locale cannot say.
std::size_t columnsOf(std::string_view sequence) {
    const int columns = wcwidth(static_cast<wchar_t>(codePoint(sequence)));
    return columns < 0 ? 1 : static_cast<std::size_t>(columns);
}

}  // namespace

DisplayText displayText(std::string_view raw, bool utf8) {
    DisplayText shown;
    shown.text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown.text += raw[i];
            ++shown.width;
            ++i;
            continue;
        }
        const std::size_t sequence = utf8 && byte >= 0x80 ? printableSequence(raw.substr(i)) : 0;
        if (sequence == 0) {
            appendEscaped(shown, byte);
            ++i;
            continue;
        }
        shown.text.append(raw.substr(i, sequence));
        shown.width += columnsOf(raw.substr(i, sequence));
        i += sequence;
    }
    return shown;
}

DisplayText cutToColumns(const DisplayText& shown, std::size_t columns, std::string_view mark,
                         std::size_t markWidth) {
    if (shown.width <= columns) {
        return shown;
    }
    const std::size_t room = columns - std::min(columns, markWidth);
    DisplayText cut;
    for (std::size_t i = 0; i < shown.text.size();) {
        const std::string_view rest = std::string_view(shown.text).substr(i);
        // Shown text holds ASCII, \xNN escapes and printable characters only.
        const bool escape = rest.size() >= 4 && rest.starts_with("\\x");
        const std::size_t length =
            escape ? 4 : std::max<std::size_t>(1, utf8SequenceLength(rest.front()));
        const std::size_t width =
            escape || length == 1 ? length : columnsOf(rest.substr(0, length));
        if (cut.width + width > room) {
            break;
        }
        cut.text.append(rest.substr(0, length));
        cut.width += width;
        i += length;
    }
    cut.text += mark;
    cut.width += markWidth;
    return cut;
}

}  // namespace mixdrill
