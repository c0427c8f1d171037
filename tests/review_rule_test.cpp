#include "problems/review_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems/random_source.h"

namespace mixdrill {
namespace {

TEST(ReviewRuleTest, OnlyARepliesNotRightShowTheAnswer) {
    EXPECT_TRUE(showsTheAnswer(Verdict::kWrong));
    EXPECT_TRUE(showsTheAnswer(Verdict::kRightValueWrongForm));
    EXPECT_TRUE(showsTheAnswer(Verdict::kNotANumber));
    EXPECT_FALSE(showsTheAnswer(Verdict::kRight));
    EXPECT_FALSE(showsTheAnswer(Verdict::kCutShort));

    ShownProblems shown;
    shown.note({1, 2}, '+', {1, 3}, Verdict::kRight);
    shown.note({1, 2}, '-', {1, 3}, Verdict::kCutShort);
    EXPECT_FALSE(shown.lastShown(problemOf({1, 2}, '+', {1, 3})));
    EXPECT_FALSE(shown.lastShown(problemOf({1, 2}, '-', {1, 3})));
    shown.note({1, 2}, '-', {1, 3}, Verdict::kWrong);
    EXPECT_TRUE(shown.lastShown(problemOf({1, 2}, '-', {1, 3})));
    // The same operands with the other sign, or the other way round, are
    // other problems.
    EXPECT_FALSE(shown.lastShown(problemOf({1, 2}, '+', {1, 3})));
    EXPECT_FALSE(shown.lastShown(problemOf({1, 3}, '-', {1, 2})));
}

// The first never shown is taken; when every one offered was shown, the one
// shown longest ago, a problem shown again counting from its last showing.
TEST(ReviewRuleTest, AStandInIsNeverShownOrElseShownLongestAgo) {
    const Problem a = problemOf({1, 2}, '+', {1, 3});
    const Problem b = problemOf({1, 4}, '+', {1, 3});
    const Problem c = problemOf({1, 5}, '+', {1, 3});
    ShownProblems shown;
    shown.note(a.first, '+', a.second, Verdict::kWrong);
    shown.note(b.first, '+', b.second, Verdict::kWrong);
    shown.note(c.first, '+', c.second, Verdict::kRightValueWrongForm);
    shown.note(a.first, '+', a.second, Verdict::kNotANumber);  // a again, last

    StandInChoice choice(shown, {});
    EXPECT_FALSE(choice.offer(a));
    EXPECT_FALSE(choice.offer(c));
    EXPECT_FALSE(choice.offer(b));
    ASSERT_TRUE(choice.fallback());
    EXPECT_EQ(choice.fallback(), b);
    EXPECT_TRUE(choice.offer(problemOf({1, 6}, '+', {1, 3})));

    StandInChoice nothingOffered(shown, {});
    EXPECT_FALSE(nothingOffered.fallback());
}

// A problem never shown comes before one shown even when its answer was
// shown for the miss; a problem held (chosen up front) counts as shown last.
TEST(ReviewRuleTest, ANeverShownProblemBeatsANewAnswerAndAHeldOneIsShownLast) {
    const Problem shownOne = problemOf({9, 2}, '-', {1, 2});     // 4
    const Problem sameAnswer = problemOf({11, 2}, '-', {3, 2});  // 4
    ShownProblems shown;
    shown.note(shownOne.first, '-', shownOne.second, Verdict::kWrong);

    StandInChoice choice(shown, {Fraction{4, 1}});
    EXPECT_FALSE(choice.offer(shownOne));
    EXPECT_FALSE(choice.offer(sameAnswer));
    ASSERT_TRUE(choice.fallback());
    EXPECT_EQ(choice.fallback(), sameAnswer);

    shown.hold(sameAnswer);
    StandInChoice afterHold(shown, {});
    EXPECT_FALSE(afterHold.offer(sameAnswer));
    EXPECT_FALSE(afterHold.offer(shownOne));
    EXPECT_EQ(afterHold.fallback(), shownOne);
}

// A problem's last reply decides whether it was missed (one asked again
// under --explain, say); a miss is put right once, however many right
// replies in review stand for it.
TEST(ReviewRuleTest, ATestsReviewOutcomeIsItsMissesPutRight) {
    TestReview review;
    review.ownReply(1, 1, Verdict::kNotANumber);
    review.ownReply(1, 2, Verdict::kRight);
    review.ownReply(2, 3, Verdict::kWrong);
    review.ownReply(3, 4, Verdict::kRightValueWrongForm);
    review.ownReply(4, 6, Verdict::kWrong);
    review.ownReply(4, 5, Verdict::kRight);  // read out of order: the later place decides
    EXPECT_FALSE(review.reviewed());
    EXPECT_EQ(review.outcome(), (ReviewOutcome{.putRight = 0, .missed = 3}));
    review.reviewReply("2", Verdict::kWrong);
    review.reviewReply("2", Verdict::kRight);
    review.reviewReply("2", Verdict::kRight);
    review.reviewReply("3", Verdict::kWrong);
    EXPECT_TRUE(review.reviewed());
    EXPECT_EQ(review.outcome(), (ReviewOutcome{.putRight = 1, .missed = 3}));
}

}  // namespace
}  // namespace mixdrill
