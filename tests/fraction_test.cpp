/*
 * Checks exact arithmetic on fractions: reducing, common multiples, sums, differences, comparison
 * and rewriting over a given denominator. Sums and differences are expected in lowest terms, while
 * over() leaves its result unreduced.
 */
#include "problems/fraction.h"

#include <gtest/gtest.h>

namespace mixdrill {
namespace {

TEST(FractionTest, ReduceFractionGivesLowestTermsWithPositiveDenominator) {
    struct Case {
        Fraction given;
        Fraction reduced;
    };
    // A minus sign below moves to the top, so 3/-6 becomes -1/2, and two minus signs cancel. Zero
    // becomes 0/1, and a zero denominator is left as it is.
    const Case cases[] = {
        {{9, 6}, {3, 2}},       {{4, 8}, {1, 2}},   {{10, 5}, {2, 1}},  {{-47, 15}, {-47, 15}},
        {{0, 4}, {0, 1}},       {{3, -6}, {-1, 2}}, {{-4, -8}, {1, 2}}, {{90, 90}, {1, 1}},
        {{-84, 90}, {-14, 15}}, {{7, 0}, {7, 0}},
    };
    for (const auto& [given, reduced] : cases) {
        // reduceFraction changes its arguments in place, so it gets a copy and the given parts
        // stay intact for the message.
        Fraction fraction = given;
        reduceFraction(fraction.numerator, fraction.denominator);
        EXPECT_EQ(fraction, reduced) << given.numerator << "/" << given.denominator;
    }
}

TEST(FractionTest, CommonMultipleIsTheLeastOne) {
    struct Case {
        int a, b, least;
    };
    const Case cases[] = {{6, 4, 12}, {9, 10, 90}, {1, 1, 1}, {7, 7, 7}, {8, 10, 40}, {3, 9, 9}};
    for (const auto& [a, b, least] : cases) {
        EXPECT_EQ(commonMultiple(a, b), least) << a << " and " << b;
    }
}

// Sums and differences come out in lowest terms, whatever the operands'
// form; parts near the 32-bit limits (as a typed reply may hold) stay exact.
TEST(FractionTest, ArithmeticIsExactAndReduced) {
    struct Case {
        Fraction a, b, sum, difference;
    };
    constexpr std::int64_t kLimit = 2147483647;
    // In the last row the numerator of the difference is at first 2 * kLimit = 4294967294, too big
    // for a signed 32-bit int, until both parts are halved.
    const Case cases[] = {
        {{3, 4}, {7, 8}, {13, 8}, {-1, 8}},
        {{10, 12}, {1, 6}, {1, 1}, {2, 3}},
        {{0, 5}, {0, 7}, {0, 1}, {0, 1}},
        {{-7, 3}, {1, 3}, {-2, 1}, {-8, 3}},
        {{kLimit, kLimit - 1}, {-kLimit, kLimit - 1}, {0, 1}, {kLimit, (kLimit - 1) / 2}},
    };
    for (const auto& [a, b, sum, difference] : cases) {
        EXPECT_EQ(a + b, sum) << fractionText(a) << " + " << fractionText(b);
        EXPECT_EQ(a - b, difference) << fractionText(a) << " - " << fractionText(b);
        // The operand may be unreduced: 10/12 - 1/6 + 1/6 comes back as 5/6, so only the value can
        // be compared.
        EXPECT_TRUE(sameValue(a - b + b, a));
        EXPECT_EQ(-(a - b), b - a);
    }
    EXPECT_EQ(reduced({10, -12}), (Fraction{-5, 6}));
    // 12 / 4 = 3, so both parts of 3/4 are multiplied by 3.
    EXPECT_EQ(over({3, 4}, 12), (Fraction{9, 12}));
    EXPECT_EQ(over({-2, 3}, 9), (Fraction{-6, 9}));
    EXPECT_TRUE(isLess({1, 5}, {1, 4}));
    EXPECT_FALSE(isLess({2, 8}, {1, 4}));
    EXPECT_TRUE(sameValue({2, 8}, {1, 4}));
    EXPECT_FALSE(sameValue({2, 8}, {1, 3}));
}

}  // namespace
}  // namespace mixdrill
