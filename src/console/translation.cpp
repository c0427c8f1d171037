#include "console/translation.h"

#include <langinfo.h>
#include <libintl.h>
#include <regex.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef MIXDRILL_LOCALEDIR
#define MIXDRILL_LOCALEDIR "/usr/local/share/locale"
#endif

namespace mixdrill {
namespace {

bool chosen = false;

// The C locale by any of its names: "C", "POSIX", "C.UTF-8", "C.utf8".
bool isCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

const char* catalogueFolder() {
    const char* chosen = std::getenv("MIXDRILL_LOCALEDIR");
    return chosen != nullptr && *chosen != '\0' ? chosen : MIXDRILL_LOCALEDIR;
}

// Whether `reply` matches the locale's own expression for yes.
bool matchesLocaleYes(const std::string& reply) {
    regex_t yes{};
    if (regcomp(&yes, nl_langinfo(YESEXPR), REG_EXTENDED | REG_NOSUB) != 0) {
        return false;
    }
    const bool matched = regexec(&yes, reply.c_str(), 0, nullptr, 0) == 0;
    regfree(&yes);
    return matched;
}

}  // namespace

void startTranslations(const char* codeset) {
    const char* messages = std::setlocale(LC_MESSAGES, "");
    chosen = !isCLocale(messages);
    if (!chosen) {
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    bindtextdomain(kTextDomain, catalogueFolder());
    if (codeset != nullptr && *codeset != '\0') {
        bind_textdomain_codeset(kTextDomain, codeset);
    }
    textdomain(kTextDomain);
}

bool translating() {
    return chosen;
}

const char* tr(const char* english) {
    return chosen && *english != '\0' ? dgettext(kTextDomain, english) : english;
}

const char* trc(const char* context, const char* english) {
    if (!chosen) {
        return english;
    }
    // The catalogue keys a text with a context as "context\4text".
    const std::string key = std::string(context) + '\4' + english;
    const char* found = dgettext(kTextDomain, key.c_str());
    return found == key.c_str() ? english : found;
}

const char* trn(const char* one, const char* many, unsigned long count) {
    if (!chosen) {
        return count == 1 ? one : many;
    }
    return dngettext(kTextDomain, one, many, count);
}

std::string translatedWord(std::string_view english) {
    const std::string word(english);
    return tr(word.c_str());
}

bool saysYesInLanguage(std::string_view reply) {
    return chosen && !reply.empty() && matchesLocaleYes(std::string(reply));
}

}  // namespace mixdrill
