/*
 * Checks two helpers against tables of small integers: reduceFraction, which rewrites a numerator
 * and denominator in place, and commonMultiple.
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
    // A sign ends up on the numerator, so 3/-6 becomes -1/2; zero becomes 0/1, and 7/0 is left as
    // it was.
    const Case cases[] = {
        {{9, 6}, {3, 2}},       {{4, 8}, {1, 2}},   {{10, 5}, {2, 1}},  {{-47, 15}, {-47, 15}},
        {{0, 4}, {0, 1}},       {{3, -6}, {-1, 2}}, {{-4, -8}, {1, 2}}, {{90, 90}, {1, 1}},
        {{-84, 90}, {-14, 15}}, {{7, 0}, {7, 0}},
    };
    for (const auto& [given, reduced] : cases) {
        Fraction fraction = given;
        reduceFraction(fraction.numerator, fraction.denominator);
        EXPECT_EQ(fraction, reduced) << given.numerator << "/" << given.denominator;
    }
}

TEST(FractionTest, CommonMultipleIsTheLeastOne) {
    struct Case {
        int a, b, least;
    };
    // 6 and 4 tell the least multiple, 12, from the plain product, 24.
    const Case cases[] = {{6, 4, 12}, {9, 10, 90}, {1, 1, 1}, {7, 7, 7}, {8, 10, 40}, {3, 9, 9}};
    for (const auto& [a, b, least] : cases) {
        EXPECT_EQ(commonMultiple(a, b), least) << a << " and " << b;
    }
}

}  // namespace
}  // namespace mixdrill
