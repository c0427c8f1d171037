#include "problems/fraction.h"

#include <numeric>

namespace mixdrill {

void reduceFraction(std::int32_t& numerator, std::int32_t& denominator) {
    if (denominator == 0) {
        return;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const std::int32_t divisor = std::gcd(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
}

std::int32_t commonMultiple(std::int32_t a, std::int32_t b) {
    return std::lcm(a, b);
}

}  // namespace mixdrill
