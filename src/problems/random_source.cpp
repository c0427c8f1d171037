#include "problems/random_source.h"

namespace mixdrill {

int RandomSource::draw() {
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    state_ = state_ * 1103515245U + 12345U;
    return static_cast<int>((state_ >> 16) & 0x7FFFU);
}

void RandomSource::seedFromClock(std::time_t calendarSeconds) {
    seed(static_cast<std::uint32_t>(calendarSeconds));
    seed(static_cast<std::uint32_t>(draw()));
}

}  // namespace mixdrill
