#include "progress/seen_tests.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace mixdrill {
namespace {

TEST(SeenTestsTest, KeepsEveryKeyAsTheTableGrows) {
    FingerprintSet set;
    // Keys that share their low bits crowd into one run of slots.
    constexpr std::uint64_t kCount = 100000;
    for (std::uint64_t i = 0; i < kCount; ++i) {
        EXPECT_TRUE(set.insert(i << 32U)) << i;  // 0 among them
    }
    for (std::uint64_t i = 0; i < kCount; ++i) {
        EXPECT_FALSE(set.insert(i << 32U)) << i;
        EXPECT_TRUE(set.contains(i << 32U)) << i;
    }
    EXPECT_FALSE(set.contains((std::uint64_t{7} << 32U) + 1));
    EXPECT_FALSE(set.contains(kCount << 32U));
}

TEST(SeenTestsTest, ATestMetInAnEarlierFileIsACopy) {
    SeenTests seen;
    const LocalTime monday{2026, 12, 7, 14, 0, 0};
    const LocalTime tuesday{2026, 12, 8, 14, 0, 0};
    const auto ada = SeenTests::keyOf("Ada", monday);
    const auto ben = SeenTests::keyOf("Ben", monday);
    EXPECT_NE(ada, ben);
    EXPECT_NE(ada, SeenTests::keyOf("Ada", tuesday));
    // File 0: Ada's and Ben's lines interleave.
    EXPECT_TRUE(seen.firstInSource(ada, 0));
    EXPECT_TRUE(seen.firstInSource(ben, 0));
    EXPECT_TRUE(seen.firstInSource(ada, 0));
    // File 1 holds a copy of Ada's test and a new one.
    EXPECT_FALSE(seen.firstInSource(ada, 1));
    EXPECT_TRUE(seen.firstInSource(SeenTests::keyOf("Ada", tuesday), 1));
    EXPECT_FALSE(seen.firstInSource(ben, 2));
}

// Ada's test of 7 right on 2026-12-07.
TestRecord adasTest() {
    TestRecord record;
    record.name = "Ada";
    record.started = {2026, 12, 7, 14, 0, 0};
    record.ended = {2026, 12, 7, 14, 1, 0};
    record.elapsedText = "60";
    record.right = 7;
    record.problemCount = 10;
    return record;
}

TEST(SeenTestsTest, RecordsDifferingInAnythingAreDifferentTests) {
    SeenRecords seen;
    seen.breakOrder();
    EXPECT_TRUE(seen.firstTime(SeenRecords::keyOf(adasTest())));
    EXPECT_FALSE(seen.firstTime(SeenRecords::keyOf(adasTest())));
    TestRecord scored = adasTest();
    scored.score = 1;
    EXPECT_TRUE(seen.firstTime(SeenRecords::keyOf(scored)));
    TestRecord seeded = adasTest();
    seeded.settings.seed = 0;
    EXPECT_TRUE(seen.firstTime(SeenRecords::keyOf(seeded)));
}

TEST(SeenTestsTest, InTimeOrderOnlyTheSameSecondIsCompared) {
    using Verdict = SeenRecords::Verdict;
    SeenRecords seen;
    // Three tests ending in one second, one of them twice, then a later one.
    EXPECT_EQ(seen.offer(1, 100, false), Verdict::kFirst);
    EXPECT_EQ(seen.offer(2, 100, true), Verdict::kFirst);
    EXPECT_EQ(seen.offer(1, 100, false), Verdict::kRepeat);
    EXPECT_EQ(seen.offer(3, 100, false), Verdict::kFirst);
    EXPECT_EQ(seen.offer(4, 101, false), Verdict::kFirst);
    EXPECT_EQ(seen.offer(4, 101, false), Verdict::kRepeat);
    EXPECT_TRUE(seen.inOrder());
    // One that ended earlier breaks the order and is left to the caller.
    EXPECT_EQ(seen.offer(1, 100, false), Verdict::kOutOfOrder);
    seen.breakOrder();
    EXPECT_FALSE(seen.inOrder());
    // Only the kept record is remembered; the others are the caller's to
    // hand over.
    EXPECT_FALSE(seen.firstTime(2));
    EXPECT_TRUE(seen.firstTime(1));
    EXPECT_FALSE(seen.firstTime(1));
}

}  // namespace
}  // namespace mixdrill
