/*
 * Checks printf-style formatting into a std::string, and the test whether a translated format can
 * take the place of the English one. formatText must return the whole text, also when it is long.
 * keepsConversions compares the conversions of two formats, because a translation that reads other
 * arguments than the caller passes is undefined behaviour in printf.
 */
#include "console/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mixdrill {
namespace {

TEST(FormatTextTest, FormatsTextsOfAnyLength) {
    const std::string name(300, 'n');
    EXPECT_EQ(formatText("%2i.   %s", 7, "1/2 =   "), " 7.   1/2 =   ");
    EXPECT_EQ(formatText("%d%% -- %s", 70, "C"), "70% -- C");
    // %g turns to exponent form once the exponent reaches the precision, 6 by default, so 1e6
    // comes out as 1e+06.
    EXPECT_EQ(formatText("%lg|%g|%g", 73.0, 0.0, 1e6), "73|0|1e+06");
    EXPECT_EQ(formatText("%s", ""), "");
    // Around the length where a message no longer fits the first try.
    for (std::size_t length : {254U, 255U, 256U, 257U, 300U}) {
        const std::string text(length, 'x');
        EXPECT_EQ(formatText("%s", text.c_str()), text) << length;
    }
    EXPECT_EQ(formatText("Test results for %s:\n", name.c_str()),
              "Test results for " + name + ":\n");
}

TEST(FormatTextTest, ATranslationKeepsTheConversionsOfItsFormat) {
    struct Case {
        const char* english;
        const char* translated;
        bool kept;
    };
    // The type read from each argument has to match, not the order in the text: %2$s before %1$d
    // still takes an int first and a string second. %.*s takes two arguments, an int and a string,
    // so a plain %s in its place would read the int as a pointer.
    const Case cases[] = {
        {"It comes back in %d days for a check.", "Es kommt in %d Tagen wieder.", true},
        {"It comes back in %d days for a check.", "%s %s", false},
        {"It comes back in %d days for a check.", "Es kommt bald wieder.", false},
        {"It comes back in %d days for a check.", "%d %d", false},
        {"It comes back in %d days for a check.", "%ld Tage", false},
        {"It comes back in %d days for a check.", "%n", false},
        {"It comes back in %d days for a check.", "%d Tage, 100 %", false},
        {"It comes back in %d days for a check.", "%d Tage, 100 %%", true},
        {"You got %d right out of %d.  Grade is %d%% -- %.*s\n",
         "%d von %d richtig. Note %d %% -- %.*s\n", true},
        {"You got %d right out of %d.  Grade is %d%% -- %.*s\n",
         "%d von %d richtig. Note %d %% -- %s\n", false},
        {"Like %d.   %s =   ", "%2$s, wie %1$d", true},
        {"Like %d.   %s =   ", "%2$s, wie %2$s", false},
        {"Like %d.   %s =   ", "%2$d, wie %1$s", false},
        {"Like %d.   %s =   ", "%1$d, wie %s", false},
        {"Like %d.   %s =   ", "%3$d, %1$d, %2$s", false},
        {"Try once more.", "Noch einmal.", true},
        {"Try once more.", "Noch %s einmal.", false},
        // No printf format: a template with named numbers, a strftime format.
        {"{percent}%", "{percent} %", true},
        {"%Y-%m-%d", "%d.%m.%Y", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keepsConversions(c.english, c.translated), c.kept) << c.translated;
    }
}

}  // namespace
}  // namespace mixdrill
