#include "console/translation.h"

#include <langinfo.h>
#include <libintl.h>
#include <regex.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "console/format_text.h"

#ifndef MIXDRILL_LOCALEDIR
#define MIXDRILL_LOCALEDIR "/usr/local/share/locale"
#endif

namespace mixdrill {
namespace {

// Whether the environment chose a language: a locale other than C for the messages.
bool languageChosen = false;

// The locale of the chosen language for its dates, numbers and yes word, in the
// terminal's character set and in UTF-8 (nullptr where it is not
// installed), and whether the translations are to come in UTF-8.
locale_t shownLocale = nullptr;
locale_t utf8Locale = nullptr;
bool inUtf8 = false;

// `name` with its character set UTF-8: "de_DE@euro" as "de_DE.UTF-8@euro".
std::string utf8Variant(std::string_view name) {
    const std::size_t modifier = std::min(name.find('@'), name.size());
    const std::size_t codeset = std::min(name.find('.'), modifier);
    return std::string(name.substr(0, codeset)) + ".UTF-8" + std::string(name.substr(modifier));
}

// The locale named `name` for dates, numbers and the yes word, in place of `*kept`.
void keepLocale(locale_t* kept, const std::string& name) {
    if (*kept != nullptr) {
        freelocale(*kept);
    }
    *kept = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK | LC_MESSAGES_MASK, name.c_str(), nullptr);
}

locale_t languageLocale() {
    if (!languageChosen) {
        return nullptr;
    }
    return inUtf8 && utf8Locale != nullptr ? utf8Locale : shownLocale;
}

// The C locale by any of its names: "C", "POSIX", "C.UTF-8", "C.utf8".
bool isCLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

const char* catalogueFolder() {
    const char* named = std::getenv("MIXDRILL_LOCALEDIR");
    return named != nullptr && *named != '\0' ? named : MIXDRILL_LOCALEDIR;
}

// The language of the catalogue the messages come from ("de", "pt_BR"), as
// its header, the translation of the empty text, names it; "" when none.
std::string catalogueLanguage() {
    const char* const empty = "";
    const std::string header = dgettext(kTextDomain, empty);
    constexpr std::string_view kField = "Language: ";
    const std::size_t at = header.find(kField);
    if (at == std::string::npos) {
        return "";
    }
    const std::string language = header.substr(at + kField.size());
    return language.substr(0, language.find_first_of(".@\n"));
}

// The locale whose month names, decimal mark and yes word go with messages in
// `language`: `chosen`, the locale chosen for the messages, when it is of
// that language; else the language's own ("de_DE", "pt_BR") where it is
// installed, so that LANGUAGE=de under a French locale still writes
// "7. Dezember"; else `chosen`.
std::string localeFor(const std::string& chosen, const std::string& language) {
    const bool ofLanguage =
        chosen.compare(0, language.size(), language) == 0 &&
        (chosen.size() == language.size() ||
         std::string_view("_.@").find(chosen[language.size()]) != std::string_view::npos);
    if (language.empty() || ofLanguage) {
        return chosen;
    }
    std::string own = language;
    if (own.find('_') == std::string::npos) {
        own += '_';
        std::transform(language.begin(), language.end(), std::back_inserter(own),
                       [](char c) { return static_cast<char>(std::toupper(c)); });
    }
    own += ".UTF-8";
    const locale_t probe = newlocale(LC_TIME_MASK, own.c_str(), nullptr);
    if (probe == nullptr) {
        return chosen;
    }
    freelocale(probe);
    return own;
}

// Whether `reply` matches the expression for yes of the chosen language's
// locale (the one its days are written in, in the terminal's character set).
bool matchesLocaleYes(const std::string& reply) {
    const char* expression =
        shownLocale != nullptr ? nl_langinfo_l(YESEXPR, shownLocale) : nl_langinfo(YESEXPR);
    regex_t yes{};
    if (regcomp(&yes, expression, REG_EXTENDED | REG_NOSUB) != 0) {
        return false;
    }
    const bool matched = regexec(&yes, reply.c_str(), 0, nullptr, 0) == 0;
    regfree(&yes);
    return matched;
}

// `translated` where it may stand for `english`, else `english`: a
// catalogue, which may come from anywhere MIXDRILL_LOCALEDIR names, never
// steers a printf format.
const char* checked(const char* english, const char* translated) {
    return translated == english || keepsConversions(english, translated) ? translated : english;
}

}  // namespace

void startTranslations(const char* codeset) {
    const char* messages = std::setlocale(LC_MESSAGES, "");
    languageChosen = !isCLocale(messages);
    if (!languageChosen) {
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    const std::string chosen = messages;
    bindtextdomain(kTextDomain, catalogueFolder());
    if (codeset != nullptr && *codeset != '\0') {
        bind_textdomain_codeset(kTextDomain, codeset);
    }
    textdomain(kTextDomain);
    // Without a catalogue for the language the messages stay in English,
    // and so do the days and numbers.
    const std::string language = catalogueLanguage();
    const std::string ofLanguage = language.empty() ? "C" : localeFor(chosen, language);
    keepLocale(&shownLocale, ofLanguage);
    keepLocale(&utf8Locale, utf8Variant(ofLanguage));
}

bool translating() {
    return languageChosen;
}

TranslateInUtf8::TranslateInUtf8() {
    if (!languageChosen) {
        return;
    }
    const char* before = bind_textdomain_codeset(kTextDomain, nullptr);
    codesetBefore_ = before != nullptr ? before : "";
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    inUtf8 = true;
}

TranslateInUtf8::~TranslateInUtf8() {
    if (!languageChosen) {
        return;
    }
    // With none bound before, the translations were in the terminal's.
    bind_textdomain_codeset(kTextDomain,
                            codesetBefore_.empty() ? nl_langinfo(CODESET) : codesetBefore_.c_str());
    inUtf8 = false;
}

std::string languageTag() {
    std::string tag = languageChosen ? catalogueLanguage() : "";
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag.empty() ? "en" : tag;
}

std::string timeText(const char* format, const std::tm& time) {
    std::array<char, 256> text{};
    const locale_t locale = languageLocale();
    const std::size_t length = locale != nullptr
                                   ? strftime_l(text.data(), text.size(), format, &time, locale)
                                   : std::strftime(text.data(), text.size(), format, &time);
    return {text.data(), length};
}

std::string decimalText(double value, int decimals) {
    std::string written = formatText("%.*f", decimals, value);
    if (const locale_t locale = languageLocale(); locale != nullptr) {
        if (const std::size_t point = written.find('.'); point != std::string::npos) {
            written.replace(point, 1, nl_langinfo_l(RADIXCHAR, locale));
        }
    }
    return written;
}

const char* tr(const char* english) {
    return languageChosen && *english != '\0' ? checked(english, dgettext(kTextDomain, english))
                                              : english;
}

const char* trc(const char* context, const char* english) {
    if (!languageChosen) {
        return english;
    }
    // The catalogue keys a text with a context as "context\4text".
    const std::string key = std::string(context) + '\4' + english;
    const char* found = dgettext(kTextDomain, key.c_str());
    return found == key.c_str() ? english : checked(english, found);
}

const char* trn(const char* one, const char* many, unsigned long count) {
    if (!languageChosen) {
        return count == 1 ? one : many;
    }
    const char* translated = dngettext(kTextDomain, one, many, count);
    if (translated == one || translated == many) {
        return translated;
    }
    // The caller's arguments suit both English forms.
    const bool keeps = keepsConversions(one, translated) || keepsConversions(many, translated);
    return keeps ? translated : (count == 1 ? one : many);
}

std::string translatedWord(std::string_view english) {
    const std::string word(english);
    return tr(word.c_str());
}

std::vector<std::string> translatedWords(const std::vector<std::string>& english) {
    std::vector<std::string> words;
    words.reserve(english.size());
    std::transform(english.begin(), english.end(), std::back_inserter(words),
                   [](const std::string& word) { return translatedWord(word); });
    return words;
}

std::string dateTimeInLanguage(const std::tm& time) {
    const locale_t locale = languageLocale();
    if (locale == nullptr) {
        return "";
    }
    std::string format = nl_langinfo_l(D_T_FMT, locale);
    for (const std::string_view zone : {" %Z", "%Z "}) {
        if (const std::size_t at = format.find(zone); at != std::string::npos) {
            format.erase(at, zone.size());
        }
    }
    return timeText(format.c_str(), time);
}

bool saysYesInLanguage(std::string_view reply) {
    return languageChosen && !reply.empty() && matchesLocaleYes(std::string(reply));
}

}  // namespace mixdrill
