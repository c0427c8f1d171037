/*
 * Checks which spellings of a name count as one learner, by comparing names directly and by
 * comparing their keys. Both ways must agree on every pair, or a learner could be matched in one
 * place and split in another. A last test makes keys under several locales.
 */
#include "records/learner_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace mixdrill {
namespace {

TEST(LearnerNameTest, NamesDifferingInAsciiCaseOrBlanksAreOneLearner) {
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"Emma", "emma", true},
        {"Emma", " Emma", true},
        {"Emma", "Emma ", true},
        {"Emma", "\tEMMA\t ", true},
        {"Anna Lena", "anna   lena", true},
        {"Anna Lena", "Anna\tLena", true},
        {"Anna Lena", "AnnaLena", false},
        {"Emma", "Emmy", false},
        {"", "   ", true},
        // Only ASCII letters fold: other bytes stand as they are.
        {"Zoë", "zoë", true},
        {"Zoë", "ZOË", false},
        {"Zo\xEB", "zo\xEB", true},
        {"Zo\xEB", "Zo\xCB", false},
        {"[Ada]", "{ada}", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameLearner(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(learnerKey(c.a) == learnerKey(c.b), c.same) << c.a << " / " << c.b;
    }
    // Blanks at the ends go, and the inner run of blank, tab, blank becomes one blank.
    EXPECT_EQ(learnerKey("  Anna \t Lena  "), "anna lena");
}

TEST(LearnerNameTest, TheFoldingDoesNotDependOnTheLocale) {
    // In a Turkish locale "I" lowers to a dotless i; here it stays "i".
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "tr_TR.UTF-8", "C.UTF-8"}) {
        // A locale that is not installed gives null and is passed over.
        if (std::setlocale(LC_ALL, locale) != nullptr) {
            EXPECT_EQ(learnerKey("IRIS"), "iris") << locale;
        }
    }
    // Put back so that later tests do not run in the last locale set.
    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
}  // namespace mixdrill
