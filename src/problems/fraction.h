#pragma once

#include <cstdint>
#include <string>

namespace mixdrill {

struct Fraction {
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    friend bool operator==(const Fraction&, const Fraction&) = default;
};

// Brings numerator/denominator to lowest terms with a positive denominator,
// in place. A zero numerator leaves 0/1. A zero denominator is left as it is:
// such a fraction has no lowest terms.
void reduceFraction(std::int32_t& numerator, std::int32_t& denominator);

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
    std::int32_t whole = 0;
    Fraction fraction;
};
MixedParts mixedParts(Fraction value);

// The least positive integer that both positive integers a and b divide.
std::int32_t commonMultiple(std::int32_t a, std::int32_t b);

}  // namespace mixdrill
