/*
 * Exact fraction arithmetic in 64-bit integers, and the text of fractions. Sums, differences and
 * negation end in reduceFraction(), so their results have a positive denominator and no common
 * factor. The comparisons, over() and the splitting into parts take fractions as they stand and
 * rely on the caller for positive denominators.
 */
#include "problems/fraction.h"

#include <cstdlib>
#include <numeric>

namespace mixdrill {

void reduceFraction(std::int64_t& numerator, std::int64_t& denominator) {
    if (denominator == 0) {
        return;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // The gcd is never negative, and not 0 here because the denominator is not. 6/-4 has become
    // -6/4 by now; the divisor 2 makes it -3/2.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
}

Fraction reduced(Fraction fraction) {
    reduceFraction(fraction.numerator, fraction.denominator);
    return fraction;
}

Fraction operator+(Fraction a, Fraction b) {
    // 1/4 + 1/6 gives (6 + 4)/24, reduced to 5/12.
    return reduced(
        {a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator});
}

Fraction operator-(Fraction a, Fraction b) {
    return a + -b;
}

Fraction operator-(Fraction a) {
    return reduced({-a.numerator, a.denominator});
}

bool sameValue(Fraction a, Fraction b) {
    return a.numerator * b.denominator == b.numerator * a.denominator;
}

bool isLess(Fraction a, Fraction b) {
    // Multiplying by the denominators keeps the direction of the comparison only while both are
    // positive.
    return a.numerator * b.denominator < b.numerator * a.denominator;
}

Fraction over(Fraction fraction, std::int64_t denominator) {
    // The inner division must come out even: 3/4 over 10 would give 6/10, another value.
    return {fraction.numerator * (denominator / fraction.denominator), denominator};
}

std::string mixedNumberText(Fraction fraction) {
    const auto [whole, part] = mixedParts(fraction);
    // The part from mixedParts() has no sign, so -1/3 must be written from the fraction itself;
    // -7/3 has its sign on the whole part and reads "-2 1/3".
    if (whole == 0) {
        return fractionText(fraction);
    }
    if (part.numerator == 0) {
        return std::to_string(whole);
    }
    return std::to_string(whole) + " " + fractionText(part);
}

std::string fractionText(Fraction fraction) {
    return std::to_string(fraction.numerator) + "/" + std::to_string(fraction.denominator);
}

std::int64_t commonMultiple(std::int64_t a, std::int64_t b) {
    return std::lcm(a, b);
}

std::uint64_t packedOperands(Fraction first, Fraction second) {
    // A negative part keeps its low 16 bits, so -1 becomes 0xFFFF, apart from every positive part
    // below 2^15.
    const auto part = [](std::int64_t value) { return static_cast<std::uint64_t>(value) & 0xFFFF; };
    return part(first.numerator) << 48 | part(first.denominator) << 32 |
           part(second.numerator) << 16 | part(second.denominator);
}

bool isWhole(Fraction fraction) {
    return fraction.numerator % fraction.denominator == 0;
}

Fraction fractionPart(Fraction fraction) {
    return {std::abs(fraction.numerator % fraction.denominator), fraction.denominator};
}

MixedParts mixedParts(Fraction value) {
    // Division rounds towards zero, so -7/3 gives the whole part -2, not -3, and fits the part
    // 1/3.
    return {value.numerator / value.denominator, fractionPart(value)};
}

}  // namespace mixdrill
