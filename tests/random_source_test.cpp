#include "problems/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mixdrill {
namespace {

std::vector<int> drawsFrom(RandomSource& random, int count) {
    std::vector<int> draws;
    draws.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.draw());
    }
    return draws;
}

TEST(RandomSourceTest, KnownSeedsGiveKnownDraws) {
    RandomSource unseeded;
    EXPECT_EQ(drawsFrom(unseeded, 4), (std::vector<int>{16838, 5758, 10113, 17515}));

    RandomSource seededOne;
    seededOne.seed(1);
    EXPECT_EQ(drawsFrom(seededOne, 4), (std::vector<int>{16838, 5758, 10113, 17515}));

    // The state becomes 12345, whose bits 16 to 30 are all zero.
    RandomSource seededZero;
    seededZero.seed(0);
    EXPECT_EQ(seededZero.draw(), 0);
}

TEST(RandomSourceTest, DrawsKeepFifteenBitsWhateverTheState) {
    // States chosen so the new state has bit 31 set (it must be masked off)
    // or bits 16 to 30 all set (the largest draw).
    for (std::uint32_t state : {0xFFFFFFFFU, 0x80000000U, 0x7FFFFFFFU, 0x12345678U}) {
        RandomSource random;
        random.seed(state);
        for (int draw : drawsFrom(random, 1000)) {
            ASSERT_GE(draw, 0);
            ASSERT_LE(draw, RandomSource::kMaxDraw);
        }
    }
}

TEST(RandomSourceTest, ClockSeedIsTheFirstDrawFromTheClockState) {
    // 2026-12-14 14:00:00 UTC: the state 1797256800 draws 18413 first, and
    // that draw is the seed.
    RandomSource fromClock;
    fromClock.seedFromClock(1797256800);
    RandomSource fromDraw;
    fromDraw.seed(18413);
    EXPECT_EQ(drawsFrom(fromClock, 8), drawsFrom(fromDraw, 8));
}

TEST(RandomSourceTest, SameSecondGivesSameRunAndClockIsCutTo32Bits) {
    RandomSource first;
    RandomSource second;
    RandomSource wrapped;
    first.seedFromClock(1797256800);
    second.seedFromClock(1797256800);
    wrapped.seedFromClock(1797256800 + (std::int64_t{1} << 32));
    const auto draws = drawsFrom(first, 50);
    EXPECT_EQ(draws, drawsFrom(second, 50));
    EXPECT_EQ(draws, drawsFrom(wrapped, 50));
}

}  // namespace
}  // namespace mixdrill
