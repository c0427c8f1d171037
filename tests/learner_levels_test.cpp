#include "history/learner_levels.h"

#include <gtest/gtest.h>

#include <string>

namespace mixdrill {
namespace {

// A first answer to a problem that borrows, in the test started on `day`.
ProblemLine borrowingAnswer(const std::string& day, Verdict verdict) {
    ProblemLine line;
    line.started = *parseIsoDate(day);
    line.verdict = verdict;
    if (verdict == Verdict::kWrong) {
        line.mistakes.add(Mistake::kNoRegrouping);
    }
    line.skills.add(Skill::kBorrowing);
    return line;
}

SkillLevel borrowing(const LearnerLevels& levels) {
    return levels.levels().at(static_cast<std::size_t>(Skill::kBorrowing));
}

// A level goes by the latest answers, by when their tests started, not by
// the order the logs were named in.
TEST(LearnerLevelsTest, GoesByTheLatestTestsWhateverOrderTheyAreRead) {
    LearnerLevels newerFirst;
    LearnerLevels olderFirst;
    for (int i = 0; i < 10; ++i) {
        newerFirst.add(borrowingAnswer("2026-12-14", Verdict::kRight));
    }
    for (int i = 0; i < 3; ++i) {
        newerFirst.add(borrowingAnswer("2026-12-07", Verdict::kWrong));
        olderFirst.add(borrowingAnswer("2026-12-07", Verdict::kWrong));
    }
    for (int i = 0; i < 10; ++i) {
        olderFirst.add(borrowingAnswer("2026-12-14", Verdict::kRight));
    }
    EXPECT_EQ(borrowing(newerFirst), (SkillLevel{Level::kMastered, 13, false,
                                                 parseIsoDate("2026-12-15")->daysSinceEpoch()}));
    EXPECT_EQ(borrowing(olderFirst), (SkillLevel{Level::kMastered, 13, false,
                                                 parseIsoDate("2026-12-15")->daysSinceEpoch()}));

    // The other way round, the three misses are the latest: a week after
    // the right answers, the first of them takes borrowing back to practice.
    LearnerLevels missedLast;
    for (int i = 0; i < 3; ++i) {
        missedLast.add(borrowingAnswer("2026-12-14", Verdict::kWrong));
    }
    for (int i = 0; i < 10; ++i) {
        missedLast.add(borrowingAnswer("2026-12-07", Verdict::kRight));
    }
    EXPECT_EQ(borrowing(missedLast), (SkillLevel{Level::kPractising, 13, false, std::nullopt}));
}

// Review's answers, second tries after a hint and replies that were not a
// number count for no level.
TEST(LearnerLevelsTest, LeavesOutReviewSecondTriesAndWhatIsNotAnAnswer) {
    LearnerLevels levels;
    ProblemLine review = borrowingAnswer("2026-12-07", Verdict::kRight);
    review.review = true;
    levels.add(review);
    ProblemLine secondTry = borrowingAnswer("2026-12-07", Verdict::kRight);
    secondTry.secondTry = true;
    levels.add(secondTry);
    levels.add(borrowingAnswer("2026-12-07", Verdict::kNotANumber));
    levels.add(borrowingAnswer("2026-12-07", Verdict::kCutShort));
    EXPECT_EQ(borrowing(levels), (SkillLevel{Level::kNotStarted, 0, false, std::nullopt}));
    levels.add(borrowingAnswer("2026-12-07", Verdict::kRight));
    EXPECT_EQ(borrowing(levels), (SkillLevel{Level::kPractising, 1, false, std::nullopt}));
}

}  // namespace
}  // namespace mixdrill
