/*
 * Fills a template in one pass from left to right, copying plain text and swapping each braced
 * name for its value; a value is not scanned again, so braces inside it stay as they are.
 */
#include "console/named_text.h"

#include <algorithm>

namespace mixdrill {

std::string fillNamed(std::string_view sentence, std::initializer_list<Named> named) {
    std::string text;
    std::size_t at = 0;
    while (at < sentence.size()) {
        const std::size_t open = sentence.find('{', at);
        const std::size_t close =
            open == std::string_view::npos ? open : sentence.find('}', open + 1);
        // An opening brace with no closing one ends the loop, and the rest is copied as it stands.
        if (close == std::string_view::npos) {
            break;
        }
        text.append(sentence, at, open - at);
        const std::string_view name = sentence.substr(open + 1, close - open - 1);
        const auto* const found = std::find_if(
            named.begin(), named.end(), [name](const Named& one) { return one.name == name; });
        if (found == named.end()) {
            text.append(sentence, open, close + 1 - open);
        } else {
            text += found->value;
        }
        at = close + 1;
    }
    text.append(sentence, std::min(at, sentence.size()));
    return text;
}

}  // namespace mixdrill
