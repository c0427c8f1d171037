#include "history/seen_tests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// An answer is known by learner, test and place; without a place (the
// first format), by everything it holds.
TEST(SeenTestsTest, AnAnswerIsKnownByLearnerTestAndPlace) {
    ProblemLine answer;
    answer.learner = "Ada";
    answer.testStart = "2026-12-07T14:00:00+00:00";
    answer.started = {2026, 12, 7, 14, 0, 0};
    answer.place = 3;
    answer.first = {1, 2};
    answer.second = {1, 3};
    answer.reply = "5/6";
    // As the reader sets it.
    answer.testKey = testKeyOf(answer.learner, answer.testStart, answer.testId);
    const auto key = SeenAnswers::keyOf(answer);
    const auto changed = [&](auto change) {
        ProblemLine other = answer;
        change(other);
        other.testKey = testKeyOf(other.learner, other.testStart, other.testId);
        return SeenAnswers::keyOf(other);
    };
    EXPECT_NE(key, changed([](ProblemLine& a) { a.learner = "Ben"; }));
    EXPECT_NE(key, changed([](ProblemLine& a) {
                  a.testStart = "2026-12-08T14:00:00+00:00";
                  a.started.day = 8;
              }));
    EXPECT_NE(key, changed([](ProblemLine& a) { a.testId = 7; }));
    EXPECT_NE(key, changed([](ProblemLine& a) { a.place = 4; }));
    // With a place, the place alone tells lines of one test apart.
    EXPECT_EQ(key, changed([](ProblemLine& a) { a.reply = "1"; }));

    answer.place.reset();
    const auto placeless = SeenAnswers::keyOf(answer);
    EXPECT_EQ(placeless, changed([](ProblemLine&) {}));
    EXPECT_NE(placeless, changed([](ProblemLine& a) { a.reply = "1"; }));
    EXPECT_NE(placeless, changed([](ProblemLine& a) { a.number = 2; }));
    EXPECT_NE(placeless, changed([](ProblemLine& a) { a.review = true; }));
    EXPECT_NE(placeless, changed([](ProblemLine& a) { a.second = {1, 4}; }));
    EXPECT_NE(placeless, changed([](ProblemLine& a) { a.seconds = 9; }));
    // A form the line named is not the same line as one the reader named.
    answer.verdict = Verdict::kRightValueWrongForm;
    answer.mistakes = {Mistake::kImproperFraction};
    EXPECT_NE(SeenAnswers::keyOf(answer), changed([](ProblemLine& a) {
                  a.mistakes = {Mistake::kWrongSign, Mistake::kImproperFraction};
              }));
    EXPECT_NE(SeenAnswers::keyOf(answer),
              changed([](ProblemLine& a) { a.formNamedOnReading = true; }));
}

// Places in one word, places past it, and lines without a place, over many
// tests: each answer is new once, and only once.
TEST(SeenTestsTest, EachAnswerIsFirstOnceWhereverItsPlace) {
    SeenAnswers seen;
    ProblemLine answer;
    answer.learner = "Ada";
    for (const bool again : {false, true}) {
        for (int test = 0; test < 3000; ++test) {
            answer.started = {2026, 12, 7, 14, test / 60, test % 60};
            const std::string start = answer.started.isoText() + "+00:00";
            answer.testStart = start;
            answer.testKey = testKeyOf(answer.learner, answer.testStart, answer.testId);
            for (const std::int64_t place : {1, 2, 63, 64, 65, 200}) {
                answer.place = place;
                EXPECT_EQ(seen.firstTime(answer), !again) << test << " " << place;
            }
            answer.place.reset();
            answer.reply = std::to_string(test);
            EXPECT_EQ(seen.firstTime(answer), !again) << test;
        }
    }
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

// Ada's test with score `score`, ending `second` seconds into the minute.
TestRecord adasTestEnding(int second, int score) {
    TestRecord record = adasTest();
    record.ended.second = second;
    record.score = score;
    return record;
}

TEST(SeenTestsTest, InTimeOrderOnlyTheSameSecondIsCompared) {
    using Verdict = SeenRecords::Verdict;
    // Three tests ending in one second, the first and the second of them
    // twice, then a later one twice; each record stays as it is once read.
    const std::vector<TestRecord> read = {
        adasTestEnding(0, 1), adasTestEnding(0, 2), adasTestEnding(0, 1), adasTestEnding(0, 2),
        adasTestEnding(0, 3), adasTestEnding(1, 4), adasTestEnding(1, 4), adasTestEnding(0, 1)};
    SeenRecords seen;
    EXPECT_EQ(seen.offer(read[0], false), Verdict::kFirst);
    EXPECT_EQ(seen.offer(read[1], true), Verdict::kFirst);
    EXPECT_EQ(seen.offer(read[2], false), Verdict::kRepeat);
    EXPECT_EQ(seen.offer(read[3], false), Verdict::kRepeat);
    EXPECT_EQ(seen.offer(read[4], false), Verdict::kFirst);
    EXPECT_EQ(seen.offer(read[5], false), Verdict::kFirst);
    EXPECT_EQ(seen.offer(read[6], false), Verdict::kRepeat);
    EXPECT_TRUE(seen.inOrder());
    // One that ended earlier breaks the order and is left to the caller.
    EXPECT_EQ(seen.offer(read[7], false), Verdict::kOutOfOrder);
    seen.breakOrder();
    EXPECT_FALSE(seen.inOrder());
    // Only the kept record is remembered; the others are the caller's to
    // hand over.
    EXPECT_FALSE(seen.firstTime(SeenRecords::keyOf(adasTestEnding(0, 2))));
    EXPECT_TRUE(seen.firstTime(SeenRecords::keyOf(adasTestEnding(0, 1))));
    EXPECT_FALSE(seen.firstTime(SeenRecords::keyOf(adasTestEnding(0, 1))));
}

TEST(SeenTestsTest, ManyEndingInOneSecondAreEachFoundAgain) {
    // More than a short list holds, all in one second, then all again.
    constexpr int kTests = 100;
    std::vector<TestRecord> read;
    for (int pass = 0; pass < 2; ++pass) {
        for (int score = 0; score < kTests; ++score) {
            read.push_back(adasTestEnding(0, score));
        }
    }
    SeenRecords seen;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto expected =
            i < kTests ? SeenRecords::Verdict::kFirst : SeenRecords::Verdict::kRepeat;
        EXPECT_EQ(seen.offer(read[i], false), expected) << i;
    }
    // A new second starts afresh.
    const TestRecord later = adasTestEnding(1, 0);
    EXPECT_EQ(seen.offer(later, false), SeenRecords::Verdict::kFirst);
}

TEST(SeenTestsTest, TheLastRecordOfALogIsComparedWithTheFirstOfTheNext) {
    // The record offered last is let go of when its log ends; the next log's
    // first record, ending in the same second, is still found to repeat it.
    SeenRecords seen;
    {
        const TestRecord last = adasTestEnding(0, 1);
        EXPECT_EQ(seen.offer(last, false), SeenRecords::Verdict::kFirst);
        seen.letGoOfLastRecord();
    }
    const TestRecord again = adasTestEnding(0, 1);
    EXPECT_EQ(seen.offer(again, false), SeenRecords::Verdict::kRepeat);
}

}  // namespace
}  // namespace mixdrill
