#include "console/display_text.h"

#include <gtest/gtest.h>

#include <string>

#include "utf8_locale.h"

namespace mixdrill {
namespace {

using DisplayTextTest = testing::Utf8LocaleTest;

TEST_F(DisplayTextTest, EscapesWhatATerminalWouldActOn) {
    struct Case {
        std::string raw;
        bool utf8;
        std::string shown;
        std::size_t width;
    };
    const Case cases[] = {
        {"Ada 100% %s", true, "Ada 100% %s", 11},
        {"", true, "", 0},
        {"a\x1b[2Jb", true, "a\\x1B[2Jb", 9},
        {"tab\there\x7f", true, "tab\\x09here\\x7F", 15},
        {"Zo\xc3\xab", true, "Zo\xc3\xab", 3},
        {"Zo\xc3\xab", false, "Zo\\xC3\\xAB", 10},
        {"\xe2\x96\x88\xf0\x9f\x98\x80", true, "\xe2\x96\x88\xf0\x9f\x98\x80",
         3},                                      // █ and a wide emoji
        {"Zoe\xcc\x88", true, "Zoe\xcc\x88", 3},  // e and a combining diaeresis
        {"\xe6\xbc\xa2\xe5\xad\x97", true, "\xe6\xbc\xa2\xe5\xad\x97", 4},  // two wide letters
        {"\xc2\x9b"
         "1m",
         true, "\\xC2\\x9B1m", 10},                              // C1 control (CSI)
        {"\xc3", true, "\\xC3", 4},                              // cut-off sequence
        {"\xc0\xaf", true, "\\xC0\\xAF", 8},                     // overlong form
        {"\xed\xa0\x80", true, "\\xED\\xA0\\x80", 12},           // surrogate
        {"\xf4\x90\x80\x80", true, "\\xF4\\x90\\x80\\x80", 16},  // past U+10FFFF
        // Bidirectional controls, which would reorder the line: embeddings
        // and overrides, isolates, and the marks.
        {"a\xe2\x80\xae"
         "b",
         true, "a\\xE2\\x80\\xAEb", 14},  // U+202E
        {"\xe2\x80\xaa\xe2\x80\xac", true, "\\xE2\\x80\\xAA\\xE2\\x80\\xAC", 24},
        {"\xe2\x81\xa6x\xe2\x81\xa9", true, "\\xE2\\x81\\xA6x\\xE2\\x81\\xA9", 25},
        {"\xe2\x80\x8f\xd8\x9c", true, "\\xE2\\x80\\x8F\\xD8\\x9C", 20},
        {"\xe2\x80\xaf\xe2\x81\xb0", true, "\xe2\x80\xaf\xe2\x81\xb0", 2},  // U+202F, U+2070
    };
    for (const auto& [raw, utf8, shown, width] : cases) {
        const DisplayText text = displayText(raw, utf8);
        EXPECT_EQ(text.text, shown) << shown;
        EXPECT_EQ(text.width, width) << shown;
    }
}

}  // namespace
}  // namespace mixdrill
