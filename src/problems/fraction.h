#pragma once

#include <cstdint>
#include <string>

namespace mixdrill {

// The one exact number of both programs: an operand, an answer, the value a
// reply states, a decimal read back, a step of the working. It holds its
// parts as given (10/12 stays 10/12 until reduced), 64 bits each, so that
// any product of two parts a reply or a log can hold (each within 32 bits)
// is exact.
struct Fraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    friend bool operator==(const Fraction&, const Fraction&) = default;
};

// Brings numerator/denominator to lowest terms with a positive denominator,
// in place. A zero numerator leaves 0/1. A zero denominator is left as it is:
// such a fraction has no lowest terms.
void reduceFraction(std::int64_t& numerator, std::int64_t& denominator);
// The same as a value.
Fraction reduced(Fraction fraction);

// Exact sums and differences, in lowest terms; both denominators positive.
Fraction operator+(Fraction a, Fraction b);
Fraction operator-(Fraction a, Fraction b);
Fraction operator-(Fraction a);
// Whether two fractions (denominators positive) have the same value.
bool sameValue(Fraction a, Fraction b);
// Whether a is less than b (denominators positive).
bool isLess(Fraction a, Fraction b);

// The fraction rewritten over a multiple of its denominator: 3/4 over 12 is
// 9/12.
Fraction over(Fraction fraction, std::int64_t denominator);

// n/d (d positive) as the learner sees it: "n/d" when it is a proper
// fraction, "w" when it is whole, "w r/d" otherwise. A negative value carries
// its sign on the whole part when there is one, else on the numerator.
std::string mixedNumberText(Fraction fraction);
// "n/d" as it stands.
std::string fractionText(Fraction fraction);

// Two operands as one number, 16 bits a part, the first's numerator
// highest: two problems share it only when they share their operands, for
// any operand a log may hold (no part reaches 2^15).
std::uint64_t packedOperands(Fraction first, Fraction second);

// Whether a fraction (denominator positive) is a whole number.
bool isWhole(Fraction fraction);
// The fraction part's size, 0 for a whole number: 7/3 gives 1/3, -7/3 too.
Fraction fractionPart(Fraction fraction);

// A number's whole part and fraction part, as the drill writes them: 7/3 is
// 2 and 1/3, and a whole number has the part 0/d.
struct MixedParts {
    std::int64_t whole = 0;
    Fraction fraction;
};
MixedParts mixedParts(Fraction value);

// The least positive integer that both positive integers a and b divide.
std::int64_t commonMultiple(std::int64_t a, std::int64_t b);

}  // namespace mixdrill
