/*
 * Makes log text fit for a page by passing it through displayText and then replacing five markup
 * characters; lists of names go through the same path one name at a time.
 */
#include "progress/html_text.h"

#include "console/display_text.h"
#include "console/translation.h"

namespace mixdrill {

// Call once per text: a second pass would turn "&amp;" into "&amp;amp;".
std::string html(std::string_view raw) {
    std::string escaped;
    for (const char c : displayText(raw, true).text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string htmlNamesOrNone(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list.append(list.empty() ? "" : ", ").append(html(name));
    }
    // The translated word skips html(), so translations of it must already be valid HTML.
    return list.empty() ? tr("none") : list;
}

}  // namespace mixdrill
