#include "progress/learner_summary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "progress/text_report.h"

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

TEST(LearnerSummaryTest, OfTestsEndingTogetherTheLaterStartedIsLatestInEitherOrder) {
    TestRecord early = test("Sam", 7, 3, 1, 600);
    early.started.minute = 0;
    early.ended.minute = 10;
    TestRecord late = test("Sam", 7, 9, 5, 300);
    late.started.minute = 5;
    late.ended.minute = 10;
    for (const bool earlyFirst : {true, false}) {
        LearnerSummary summary;
        summary.add(earlyFirst ? early : late);
        summary.add(earlyFirst ? late : early);
        const LearnerStats& sam = *summary.find("Sam");
        EXPECT_EQ(sam.latestGrade, 90) << earlyFirst;
        EXPECT_EQ(sam.trend(), (std::vector<int>{30, 90})) << earlyFirst;
    }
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

TEST(LearnerSummaryTest, KeepsTheLatestFiftyWhicheverOrderTheyCome) {
    // 130 tests a minute apart: mostly in time order, as a class's log is,
    // with every seventh held back and read 20 tests late.
    LearnerSummary summary;
    std::vector<int> order;
    for (int minute = 0; minute < 130; ++minute) {
        if (minute % 7 != 3) {
            order.push_back(minute);
        }
        if (minute >= 20 && (minute - 20) % 7 == 3) {
            order.push_back(minute - 20);
        }
    }
    for (int minute = 0; minute < 130; ++minute) {
        if (minute % 7 == 3 && minute + 20 >= 130) {
            order.push_back(minute);
        }
    }
    ASSERT_EQ(order.size(), 130U);
    for (const int minute : order) {
        TestRecord record = test("Ada", 1 + minute / 60, minute % 11, minute, 30);
        record.ended.minute = minute % 60;
        summary.add(record);
    }
    const auto recent = summary.find("Ada")->recent();
    ASSERT_EQ(recent.size(), LearnerStats::kRecentLength);
    for (std::size_t i = 0; i < recent.size(); ++i) {
        EXPECT_EQ(recent[i].score, static_cast<int>(80 + i)) << i;
    }
}

TEST(LearnerSummaryTest, DatesATestByTheDayItStarted) {
    // Started a little before midnight, ended after it.
    TestRecord late = test("Ada", 14, 7, 6, 30);
    late.started = {2026, 12, 14, 23, 59, 50};
    late.ended = {2026, 12, 15, 0, 0, 20};
    LearnerSummary summary;
    summary.add(late);
    const LearnerStats& ada = *summary.find("Ada");
    EXPECT_EQ(ada.first.dateText(), "2026-12-14");
    EXPECT_EQ(ada.last.dateText(), "2026-12-14");
    EXPECT_EQ(summary.totals().lastDay, "2026-12-14");
    EXPECT_EQ(ada.recent().front().started.dateText(), "2026-12-14");
}

// An answer of `learner`'s in a test started on day `day` of December.
ProblemLine answer(std::string_view learner, int day) {
    ProblemLine line;
    line.learner = learner;
    line.started = {2026, 12, day, 9, 0, 0};
    return line;
}

TEST(LearnerSummaryTest, ThoseWhoDidNotPractiseWithAndWithoutDates) {
    // No dates: absent when the latest test or answer is more than a week
    // before the latest of all, whatever the year.
    LearnerSummary undated;
    undated.add(test("Ada", 20, 7, 6, 30));
    undated.add(test("Ben", 12, 7, 6, 30));
    undated.add(test("Cy", 12, 7, 6, 30));
    undated.addAnswer(answer("Cy", 13));
    undated.addAnswer(answer("Dee", 10));
    undated.addAnswer(answer("Dee", 12));
    EXPECT_EQ(undated.absentLearners(), (std::vector<std::string>{"Ben", "Dee"}));
    LearnerSummary longAgo;
    TestRecord old = test("Eve", 1, 7, 6, 30);
    old.started.year = old.ended.year = 1960;
    longAgo.add(old);
    EXPECT_TRUE(longAgo.absentLearners().empty());

    // Dates chosen: absent when every test met was outside them, shown by
    // the spelling of the latest of those.
    LearnerSummary dated;
    dated.noteDatesChosen();
    dated.add(test("Ada", 20, 7, 6, 30));
    dated.noteLeftOut("ada", {2026, 12, 1, 9, 0, 0});
    dated.noteLeftOut("ben", {2026, 12, 2, 9, 0, 0});
    dated.noteLeftOut("Ben ", {2026, 12, 3, 9, 0, 0});
    dated.noteLeftOut("BEN", {2026, 12, 1, 9, 0, 0});
    EXPECT_EQ(dated.absentLearners(), (std::vector<std::string>{"Ben "}));
}

}  // namespace
}  // namespace mixdrill
