/*
 * Pins how readReply turns a typed line into whole, top and bottom numbers, comparing the entire
 * result so that a wrong part or an unwanted reduction fails. One table covers which form wins and
 * when there is no reading; the other covers numbers too large for their part. Text after the form
 * that fits is ignored in both.
 */
#include "problems/reply_reader.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace mixdrill {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(ReplyReaderTest, ReadsTheFirstFormThatFits) {
    struct Case {
        // A std::string can hold a NUL: the last case passes length 2, as a plain literal would
        // end there and merely repeat the empty line. That literal is split because "\01" would be
        // a single octal escape.
        std::string line;
        std::optional<MixedReply> read;
    };
    // A blank may follow the slash but not precede it: "1/ 2" is a half, while "1 / 2" stops at
    // the whole number 1, stored as {1, 0, 1}.
    const Case cases[] = {
        // The fraction form comes first.
        {"3/2", MixedReply{0, 3, 2}},
        {"1/ 2", MixedReply{0, 1, 2}},
        {"  -1/4", MixedReply{0, -1, 4}},
        {"1/0", MixedReply{0, 1, 0}},
        {"1/2 3/4", MixedReply{0, 1, 2}},
        // Then the mixed form, with or without blanks before a signed part.
        {"1 1/2", MixedReply{1, 1, 2}},
        {"1+1/2", MixedReply{1, 1, 2}},
        {"   1  1/2 and more text", MixedReply{1, 1, 2}},
        {"\t-3 -2/15", MixedReply{-3, -2, 15}},
        {"0 -1/4", MixedReply{0, -1, 4}},
        {"2 0/1\r", MixedReply{2, 0, 1}},
        // Then a whole number, when no slash follows a second number's digit.
        {"2", MixedReply{2, 0, 1}},
        {"2 3", MixedReply{2, 0, 1}},
        {"1 1 /2", MixedReply{1, 0, 1}},
        {"1 / 2", MixedReply{1, 0, 1}},
        {"+7x", MixedReply{7, 0, 1}},
        {"-0", MixedReply{0, 0, 1}},
        // Nothing fits.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"a word", std::nullopt},
        {"+", std::nullopt},
        {"- 1", std::nullopt},
        {"/2", std::nullopt},
        {std::string("\0"
                     "1",
                     2),
         std::nullopt},
    };
    for (const auto& [line, read] : cases) {
        EXPECT_EQ(readReply(line), read) << '"' << line << '"';
    }
}

TEST(ReplyReaderTest, NumbersBeyondThe32BitRangeSaturate) {
    struct Case {
        std::string line;
        MixedReply read;
    };
    // 4294967297 is 2^32 + 1, which would wrap to 1 if cut to 32 bits; the 300-digit case
    // overflows 64 bits too.
    const Case cases[] = {
        {"2147483647", {kMax, 0, 1}},
        {"-2147483648", {kMin, 0, 1}},
        {"2147483648", {kMax, 0, 1}},
        {"-2147483649", {kMin, 0, 1}},
        {"4294967297", {kMax, 0, 1}},
        {"1 99999999999999999999999999999/3", {1, kMax, 3}},
        {std::string(300, '9') + "/-" + std::string(300, '9'), {0, kMax, kMin}},
    };
    for (const auto& [line, read] : cases) {
        EXPECT_EQ(readReply(line), read) << line.substr(0, 40);
    }
}

}  // namespace
}  // namespace mixdrill
