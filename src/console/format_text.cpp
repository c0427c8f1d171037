#include "console/format_text.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <vector>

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

namespace {

// One conversion of a printf format: the number it names (0 when none)
// and the rest of it, as "-2.*s".
struct Conversion {
    int position = 0;
    std::string rest;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits at `at` followed by '$', as a number, and `at` moved past
// them; 0 and `at` left where it is when there are none.
int positionAt(std::string_view text, std::size_t& at) {
    std::size_t end = at;
    int number = 0;
    while (end < text.size() && isDigit(text[end]) && number < 1000) {
        number = number * 10 + (text[end] - '0');
        ++end;
    }
    if (end == at || end >= text.size() || text[end] != '$' || number == 0) {
        return 0;
    }
    at = end + 1;
    return number;
}

// A width or precision at `at`: digits, or '*' (which may not name a
// number of its own: "*2$" is taken as no conversion).
bool skipAmount(std::string_view text, std::size_t& at) {
    if (at < text.size() && text[at] == '*') {
        ++at;
        return at >= text.size() || !isDigit(text[at]);
    }
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return true;
}

// The conversion beginning after the '%' at `at`, and `at` moved past it;
// none when the text there is not one printf reads safely.
std::optional<Conversion> conversionAt(std::string_view text, std::size_t& at) {
    Conversion conversion;
    conversion.position = positionAt(text, at);
    const std::size_t start = at;
    at = text.find_first_not_of("-+ #0'", at);
    if (at == std::string_view::npos || !skipAmount(text, at)) {
        return std::nullopt;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!skipAmount(text, at)) {
            return std::nullopt;
        }
    }
    at = text.find_first_not_of("hlLqjzt", at);
    constexpr std::string_view kConversions = "diouxXeEfFgGaAcsp";
    if (at == std::string_view::npos || kConversions.find(text[at]) == std::string_view::npos) {
        return std::nullopt;
    }
    ++at;
    conversion.rest = std::string(text.substr(start, at - start));
    return conversion;
}

// The conversions of `text` as a printf format, "%%" left out; none when a
// '%' begins no conversion.
std::optional<std::vector<Conversion>> conversionsOf(std::string_view text) {
    std::vector<Conversion> conversions;
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
        ++at;
        if (at < text.size() && text[at] == '%') {
            ++at;
            continue;
        }
        std::optional<Conversion> conversion = conversionAt(text, at);
        if (!conversion) {
            return std::nullopt;
        }
        conversions.push_back(std::move(*conversion));
    }
    return conversions;
}

// Whether the numbered `translated` reads each of `english`'s arguments,
// every one of them, as its conversion of that number does.
bool sameNumbered(const std::vector<Conversion>& english,
                  const std::vector<Conversion>& translated) {
    std::vector<bool> read(english.size(), false);
    for (const Conversion& conversion : translated) {
        const auto index = static_cast<std::size_t>(conversion.position - 1);
        if (conversion.position == 0 || index >= english.size() ||
            english[index].rest != conversion.rest ||
            conversion.rest.find('*') != std::string::npos) {
            return false;
        }
        read[index] = true;
    }
    return std::find(read.begin(), read.end(), false) == read.end();
}

bool sameInOrder(const std::vector<Conversion>& english,
                 const std::vector<Conversion>& translated) {
    return std::equal(english.begin(), english.end(), translated.begin(), translated.end(),
                      [](const Conversion& left, const Conversion& right) {
                          return right.position == 0 && left.rest == right.rest;
                      });
}

}  // namespace

bool keepsConversions(std::string_view english, std::string_view translated) {
    const std::optional<std::vector<Conversion>> ofEnglish = conversionsOf(english);
    if (!ofEnglish) {
        return true;
    }
    const std::optional<std::vector<Conversion>> ofTranslated = conversionsOf(translated);
    if (!ofTranslated) {
        return false;
    }
    if (!ofTranslated->empty() && ofTranslated->front().position != 0) {
        return sameNumbered(*ofEnglish, *ofTranslated);
    }
    return sameInOrder(*ofEnglish, *ofTranslated);
}

std::string countText(std::size_t count, std::string_view noun) {
    return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace mixdrill
