#pragma once

#include <cstdint>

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

// The least positive integer that both positive integers a and b divide.
std::int32_t commonMultiple(std::int32_t a, std::int32_t b);

}  // namespace mixdrill
