#include "console/translation.h"

#include <langinfo.h>
#include <libintl.h>
#include <regex.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef MIXDRILL_LOCALEDIR
#define MIXDRILL_LOCALEDIR "/usr/local/share/locale"
#endif

namespace mixdrill {
namespace {

// Whether the environment chose a language: a locale other than C for the messages.
bool languageChosen = false;

// The C locale by any of its names: "C", "POSIX", "C.UTF-8", "C.utf8".
bool isCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

const char* catalogueFolder() {
    const char* named = std::getenv("MIXDRILL_LOCALEDIR");
    return named != nullptr && *named != '\0' ? named : MIXDRILL_LOCALEDIR;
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
    languageChosen = !isCLocale(messages);
    if (!languageChosen) {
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
    return languageChosen;
}

KeepEnglish::KeepEnglish() : translatingBefore_(languageChosen) {
    languageChosen = false;
}

KeepEnglish::~KeepEnglish() {
    languageChosen = translatingBefore_;
}

const char* tr(const char* english) {
    return languageChosen && *english != '\0' ? dgettext(kTextDomain, english) : english;
}

const char* trc(const char* context, const char* english) {
    if (!languageChosen) {
        return english;
    }
    // The catalogue keys a text with a context as "context\4text".
    const std::string key = std::string(context) + '\4' + english;
    const char* found = dgettext(kTextDomain, key.c_str());
    return found == key.c_str() ? english : found;
}

const char* trn(const char* one, const char* many, unsigned long count) {
    if (!languageChosen) {
        return count == 1 ? one : many;
    }
    return dngettext(kTextDomain, one, many, count);
}

std::string translatedWord(std::string_view english) {
    const std::string word(english);
    return tr(word.c_str());
}

std::string dateTimeInLanguage(const std::tm& time) {
    if (!languageChosen) {
        return "";
    }
    // The language's dates are those of the locale its messages came from,
    // whatever the other categories say; made once a language.
    static std::string madeFor;
    static locale_t language = nullptr;
    const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
    if (language == nullptr || messages != madeFor) {
        if (language != nullptr) {
            freelocale(language);
        }
        language = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, messages.c_str(), nullptr);
        madeFor = messages;
    }
    if (language == nullptr) {
        return "";
    }
    std::string format = nl_langinfo_l(D_T_FMT, language);
    for (const std::string_view zone : {" %Z", "%Z "}) {
        if (const std::size_t at = format.find(zone); at != std::string::npos) {
            format.erase(at, zone.size());
        }
    }
    std::array<char, 128> text{};
    const std::size_t length =
        strftime_l(text.data(), text.size(), format.c_str(), &time, language);
    return std::string(text.data(), length);
}

bool saysYesInLanguage(std::string_view reply) {
    return languageChosen && !reply.empty() && matchesLocaleYes(std::string(reply));
}

}  // namespace mixdrill
