#include "progress/learner_summary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "progress/progress_output.h"

namespace mixdrill {
namespace {

TestRecord test(const char* name, int day, int right, int score, double seconds) {
    TestRecord record;
    record.name = name;
    record.ended = {2026, 12, day, 10, 0, 0};
    record.started = record.ended;
    record.elapsed = seconds;
    record.right = right;
    record.problemCount = 10;
    record.grade = right * 10;
    record.score = score;
    return record;
}

TEST(LearnerSummaryTest, KeepsLatestBestAndMeansWhateverTheOrder) {
    LearnerSummary summary;
    summary.add(test("Ada", 14, 7, 6, 73));
    summary.add(test("Ben", 14, 10, 40, 25));
    summary.add(test("Ada", 15, 9, 20, 40));
    summary.add(test("Ada", 13, 6, 7, 50));  // older, read last
    summary.add(test("Ada", 15, 5, 3, 20));  // same time as a test before it, read later

    const auto learners = summary.learners();
    ASSERT_EQ(learners.size(), 2U);
    EXPECT_EQ(learners[0]->first, "Ada");
    EXPECT_EQ(learners[1]->first, "Ben");
    EXPECT_EQ(summary.tests(), 5);
    const LearnerStats& ada = learners[0]->second;
    EXPECT_EQ(ada.tests, 4);
    EXPECT_EQ(ada.first.day, 13);
    EXPECT_EQ(ada.last.day, 15);
    EXPECT_EQ(ada.latestGrade, 50);
    EXPECT_EQ(ada.latestScore, 3);
    EXPECT_EQ(ada.bestGrade, 90);
    EXPECT_EQ(ada.bestScore, 20);
    EXPECT_EQ(ada.meanGrade(), 68);  // 67.5 rounds up
    EXPECT_DOUBLE_EQ(ada.meanSeconds(), 45.75);
    EXPECT_EQ(ada.trend(), (std::vector<int>{60, 70, 90, 50}));
}

TEST(LearnerSummaryTest, TrendHoldsTheLatestTwentyOldestFirst) {
    LearnerSummary summary;
    // Days 1 to 25, read in a shuffled order; grade 10 × (day mod 11).
    for (int step = 0; step < 25; ++step) {
        const int day = 1 + (step * 7) % 25;
        summary.add(test("Ada", day, day % 11, 0, 1));
    }
    std::vector<int> expected;
    for (int day = 6; day <= 25; ++day) {
        expected.push_back(10 * (day % 11));
    }
    ASSERT_NE(summary.find("Ada"), nullptr);
    EXPECT_EQ(summary.find("Ada")->trend(), expected);
    EXPECT_EQ(summary.find("Bea"), nullptr);
}

}  // namespace
}  // namespace mixdrill
