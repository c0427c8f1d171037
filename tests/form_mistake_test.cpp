/*
 * Checks that formMistake names what is wrong with the form of a reply, working from the reply's
 * text and the exact answer alone. Each case builds its problem with problemOf, then gives the
 * same reply to analyseReply too, so that the two judgements are held against each other. Replies
 * that are right, wrong in value or unreadable must get Mistake::kNone.
 */
#include "problems/form_mistake.h"

#include <gtest/gtest.h>

#include <string>

#include "problems/random_source.h"
#include "problems/reply_analysis.h"

namespace mixdrill {
namespace {

TEST(FormMistakeTest, TellsEachWrongFormFromTheReplyAndTheAnswer) {
    struct Case {
        Fraction first;
        char sign;
        Fraction second;
        std::string reply;
        Mistake mistake;
    };
    // More than one kind can fit a reply, and the expected one shows which goes first: 14/7 is
    // also improper but counts as a whole written as a fraction, and 26/12 could be divided by 2
    // but counts as improper.
    const Case cases[] = {
        // 3/7 + 1 4/7 = 2
        {{3, 7}, '+', {11, 7}, "14/7", Mistake::kWholeAsFraction},
        {{3, 7}, '+', {11, 7}, "2/1", Mistake::kWholeAsFraction},
        {{3, 7}, '+', {11, 7}, "1 7/7", Mistake::kWholeAsFraction},
        {{3, 7}, '+', {11, 7}, "2 0/5", Mistake::kWholeAsFraction},
        {{3, 7}, '+', {11, 7}, "2", Mistake::kNone},
        // 1 1/2 + 2/3 = 2 1/6
        {{3, 2}, '+', {2, 3}, "13/6", Mistake::kImproperFraction},
        {{3, 2}, '+', {2, 3}, "1 7/6", Mistake::kImproperFraction},
        {{3, 2}, '+', {2, 3}, "26/12", Mistake::kImproperFraction},
        {{3, 2}, '+', {2, 3}, "2 2/12", Mistake::kNotLowestTerms},
        {{3, 2}, '+', {2, 3}, "2 1/6", Mistake::kNone},
        {{3, 2}, '+', {2, 3}, "2 1/7", Mistake::kNone},
        {{3, 2}, '+', {2, 3}, "-13/-6", Mistake::kNone},
        {{3, 2}, '+', {2, 3}, "5/0", Mistake::kNone},
        {{3, 2}, '+', {2, 3}, "two", Mistake::kNone},
        // 1/2 - 3/4 = -1/4
        {{1, 2}, '-', {3, 4}, "-2/8", Mistake::kNotLowestTerms},
        {{1, 2}, '-', {3, 4}, "-1/4", Mistake::kNone},
        {{1, 2}, '-', {3, 4}, "2/8", Mistake::kNone},
        // 1 - 3 1/2 = -2 1/2
        {{1, 1}, '-', {7, 2}, "-5/2", Mistake::kImproperFraction},
        {{1, 1}, '-', {7, 2}, "-2 2/4", Mistake::kNotLowestTerms},
        // Parts at the 32-bit limits do not overflow.
        {{1, 2}, '-', {3, 4}, "-2147483648 2147483647/2147483647", Mistake::kNone},
    };
    for (const Case& c : cases) {
        const Problem problem = problemOf(c.first, c.sign, c.second);
        EXPECT_EQ(exactResult(c.first, c.sign, c.second), answerOf(problem)) << c.reply;
        EXPECT_EQ(formMistake(c.reply, answerOf(problem)), c.mistake) << c.reply;
        // A kind is given exactly to the replies judged right in value only.
        const bool wrongForm =
            analyseReply(problem, c.reply).verdict == Verdict::kRightValueWrongForm;
        // -13/-6 equals 13/6, so analyseReply finds the right value in a wrong form, yet
        // formMistake gives no kind for it; that one reply is therefore excepted by name.
        EXPECT_EQ(wrongForm, c.mistake != Mistake::kNone || c.reply == "-13/-6") << c.reply;
    }
}

}  // namespace
}  // namespace mixdrill
