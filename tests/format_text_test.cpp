/*
 * Compares formatText's printf-style output with exact strings: padding, a literal percent sign,
 * doubles, empty text and texts of several hundred characters.
 */
#include "console/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mixdrill {
namespace {

TEST(FormatTextTest, FormatsTextsOfAnyLength) {
    // Makes the last expectation longer than any text in the loop: 300 characters plus the words
    // around them.
    const std::string name(300, 'n');
    EXPECT_EQ(formatText("%2i.   %s", 7, "1/2 =   "), " 7.   1/2 =   ");
    EXPECT_EQ(formatText("%d%% -- %s", 70, "C"), "70% -- C");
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

}  // namespace
}  // namespace mixdrill
