#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace mixdrill {

// The learner's language, by gettext. Until startTranslations has been called
// (as in the tests of the code below the mains) every text is its English.
//
// A text is marked for the catalogue by being written as tr("..."),
// trn("...", "...", count), trc("context", "...") or, where it is only named and translated later,
// N_("..."); po/ takes the marked texts from the sources by those keywords.

// The domain of both programs' catalogues: share/locale/LANG/LC_MESSAGES/mixdrill.mo.
inline constexpr const char* kTextDomain = "mixdrill";

// Takes the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) and the catalogues from MIXDRILL_LOCALEDIR, else from where they are
// installed. Only the messages category of the locale is set: numbers,
// times, collation and character classes stay as the program had them. The
// C and POSIX locales, C.UTF-8 among them, keep the English whatever
// LANGUAGE says. `codeset` is the character set the terminal shows, to which
// the translations are converted.
void startTranslations(const char* codeset);

// Whether a language other than English was chosen (and startTranslations called).
bool translating();

// `english` in the chosen language, or itself when the catalogue lacks it.
[[gnu::format_arg(1)]] const char* tr(const char* english);

// `english` in the chosen language where its context (what the word does in
// the sentence it goes into) tells apart the translations one English word
// needs.
const char* trc(const char* context, const char* english);

// The form of `one` or `many` that `count` takes in the chosen language.
[[gnu::format_arg(1)]] [[gnu::format_arg(2)]] const char* trn(const char* one, const char* many,
                                                              unsigned long count);

// While one lives, the translations come in UTF-8 whatever the terminal's
// character set, and so do timeText's words: for a web page, which is UTF-8.
class TranslateInUtf8 {
public:
    TranslateInUtf8();
    ~TranslateInUtf8();
    TranslateInUtf8(const TranslateInUtf8&) = delete;
    TranslateInUtf8& operator=(const TranslateInUtf8&) = delete;
    TranslateInUtf8(TranslateInUtf8&&) = delete;
    TranslateInUtf8& operator=(TranslateInUtf8&&) = delete;

private:
    std::string codesetBefore_;
};

// The language the messages are in, as a web page's lang attribute names
// it ("de", "pt-BR"): the catalogue's own; "en" in English.
std::string languageTag();

// `format` (strftime's) applied to `time` in the locale of the chosen
// language, in whose words its month and day names are written; in the C
// locale in English. The dates, like the words, follow the language of the
// messages (the catalogue's), not LC_TIME, so that a page or a table speaks
// one language.
std::string timeText(const char* format, const std::tm& time);

// `value` to `decimals` places with the chosen language's decimal mark
// ("4,5"); "4.5" in English.
std::string decimalText(double value, int decimals);

// A word of the logs (a skill, a level) as the screen shows it: translated,
// while the logs keep the English.
std::string translatedWord(std::string_view english);
std::vector<std::string> translatedWords(const std::vector<std::string>& english);

// `time` as the chosen language writes a date and time, with its own day
// and month names (its locale's form of them, less the zone, which local
// times do not carry); "" when no language was chosen, so that the caller
// keeps its English form.
std::string dateTimeInLanguage(const std::tm& time);

// Whether a reply is the chosen language's yes (the expression for it of the
// locale its days are written in: the catalogue's language, like the
// question); never in English, whose yes the caller knows.
bool saysYesInLanguage(std::string_view reply);

}  // namespace mixdrill

// A text named for the catalogue where it is written, translated where it is used.
#define N_(english) english  // NOLINT(cppcoreguidelines-macro-usage)
