#pragma once

#include <cstdint>
#include <ctime>

#include "problems/draw_source.h"

namespace mixdrill {

// The drill's one source of chance: a 32-bit linear congruential generator
// whose draws are bits 16 to 30 of the new state, 0 to 32767. Every operand
// and operator of every problem comes from it, so a known seed replays a
// known run.
class RandomSource final : public DrawSource {
public:
    static constexpr int kMaxDraw = 0x7FFF;

    void seed(std::uint32_t state) { state_ = state; }
    std::uint32_t state() const { return state_; }
    int draw() override;

    // Seeds from calendar seconds the way a run starts: the clock (cut to
    // 32 bits) becomes the state, and the first draw becomes the seed, so a
    // run starts from one of 32768 states.
    void seedFromClock(std::time_t calendarSeconds);

private:
    std::uint32_t state_ = 1;
};

}  // namespace mixdrill
