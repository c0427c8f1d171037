#include "quiz/hint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "problems/random_source.h"
#include "problems/reply_analysis.h"
#include "quiz/explanation.h"

namespace mixdrill {
namespace {

std::optional<std::string> hintFor(Fraction a, char sign, Fraction b, const std::string& reply,
                                   Pictures pictures = Pictures::kNone) {
    const Problem problem = problemOf(a, sign, b);
    return hintText(problem, analyseReply(problem, reply, CutShortReplies::kAskedAgain), pictures);
}

TEST(HintTest, OneHintAimedAtTheFirstMistake) {
    struct Case {
        Fraction a;
        char sign;
        Fraction b;
        std::string reply;
        std::optional<std::string> hint;
    };
    const std::string again = "    Try once more.\n\n";
    const Case cases[] = {
        {{3, 4},
         '+',
         {1, 6},
         "4/10",
         "    Hint: the tops and the bottoms of 3/4 and 1/6 are not added on their\n"
         "    own. Once the bottom numbers (denominators) match, only the tops are\n"
         "    added.\n" +
             again},
        // Fractions with the same bottom number are told to keep it.
        {{1, 9},
         '+',
         {2, 9},
         "3/18",
         "    Hint: the tops and the bottoms of 1/9 and 2/9 are not added on their\n"
         "    own. Both already have the bottom number (denominator) 9, so keep it and\n"
         "    add only the tops.\n" +
             again},
        {{9, 7},
         '+',
         {2, 3},
         "1 4/10",
         "    Hint: the tops and the bottoms of the fractions 2/7 and 2/3 are not\n"
         "    added on their own. Once the bottom numbers (denominators) match, only\n"
         "    the tops are added.\n" +
             again},
        // No hint where no mistake is named: none would be known to be true.
        {{3, 4}, '-', {1, 6}, "2/-2", std::nullopt},
        // The two bottom numbers that need a common multiple, and no multiple.
        {{3, 4},
         '+',
         {1, 6},
         "4/6",
         "    Hint: 3/4 and 1/6 have different bottom numbers (denominators), 4 and 6.\n"
         "    Write both fractions over a number that 4 and 6 both go into first.\n" +
             again},
        {{3, 4},
         '+',
         {5, 8},
         "8/8",
         "    Hint: 3/4 and 5/8 have different bottom numbers (denominators), 4 and 8.\n"
         "    8 is a number that 4 and 8 both go into, but 3/4 has to be written over\n"
         "    8 first.\n" +
             again},
        // A forgotten borrow: the first fraction is the smaller.
        {{13, 4},
         '-',
         {7, 4},
         "2 1/2",
         "    Hint: 1/4 is smaller than 3/4, so 3/4 cannot be taken from it: borrow 1\n"
         "    from the whole number 3 first.\n" +
             again},
        {{8, 1},
         '-',
         {2, 3},
         "8 2/3",
         "    Hint: 8 has no fraction part to take 2/3 from, so borrow 1 from it\n"
         "    first.\n" +
             again},
        // A wrong sign: which number is the bigger; the value mistake first.
        {{4, 7},
         '-',
         {9, 7},
         "5/7",
         "    Hint: 1 2/7 is more than 4/7, so taking it away leaves less than zero.\n" + again},
        {{7, 2},
         '-',
         {2, 1},
         "-1 1/2",
         "    Hint: 2 is less than 3 1/2, so taking it away leaves more than zero.\n" + again},
        {{1, 2},
         '+',
         {2, 3},
         "-1 1/6",
         "    Hint: both numbers are above zero, so their sum is above zero too.\n" + again},
        // The fractions left out.
        {{13, 4},
         '+',
         {3, 2},
         "4",
         "    Hint: do not leave out the fractions 1/4 and 1/2.\n" + again},
        {{13, 4}, '+', {2, 1}, "5", "    Hint: do not leave out the fraction 1/4.\n" + again},
        // A form error: what to change, with no number of the answer.
        {{1, 2},
         '+',
         {2, 3},
         "1 2/12",
         "    Hint: your answer has the right value, but can both numbers of its\n"
         "    fraction be divided by the same number?\n" +
             again},
        {{1, 2},
         '+',
         {2, 3},
         "7/6",
         "    Hint: your answer has the right value, but the top of its fraction is\n"
         "    bigger than the bottom: how many wholes are in it?\n" +
             again},
        {{1, 2},
         '+',
         {7, 2},
         "4/1",
         "    Hint: your answer has the right value, but it is a whole number: write\n"
         "    it without a fraction.\n" +
             again},
        // Nothing to say of a wrong value no mistake explains, of a reply
        // asked again, or of a right one.
        {{1, 2}, '+', {2, 3}, "5/6", std::nullopt},
        {{1, 2}, '+', {2, 3}, "abc", std::nullopt},
        {{1, 2}, '+', {2, 3}, "1 1/6", std::nullopt},
        {{1, 2}, '+', {2, 3}, "1.2", std::nullopt},
        {{4, 7},
         '-',
         {9, 7},
         "10/14",
         "    Hint: 1 2/7 is more than 4/7, so taking it away leaves less than zero.\n" + again},
    };
    for (const Case& c : cases) {
        const auto hint = hintFor(c.a, c.sign, c.b, c.reply);
        EXPECT_EQ(hint, c.hint) << c.reply;
    }
}

// For a learner stuck on a kind, the hint to a wrong value goes one step of
// the working further, up to the sum or difference and never to it; a wrong
// form's hint, and one on whole numbers, have no such step.
TEST(HintTest, OneStepFurtherForAStuckLearner) {
    const auto deeper = [](Fraction a, char sign, Fraction b, const std::string& reply) {
        const Problem problem = problemOf(a, sign, b);
        return hintText(problem, analyseReply(problem, reply, CutShortReplies::kAskedAgain),
                        Pictures::kNone, true);
    };
    EXPECT_EQ(deeper({3, 4}, '+', {1, 6}, "4/10"),
              "    Hint: the tops and the bottoms of 3/4 and 1/6 are not added on their\n"
              "    own. Once the bottom numbers (denominators) match, only the tops are\n"
              "    added.\n"
              "    One step further: The least common denominator of 4 and 6 is 12: 3/4 =\n"
              "    9/12 and 1/6 = 2/12.\n"
              "    Try once more.\n\n");
    EXPECT_EQ(deeper({13, 4}, '-', {7, 4}, "2 1/2"),
              "    Hint: 1/4 is smaller than 3/4, so 3/4 cannot be taken from it: borrow 1\n"
              "    from the whole number 3 first.\n"
              "    One step further: 1/4 is smaller than 3/4, so borrow 1 from the whole\n"
              "    number: 3 1/4 = 2 5/4.\n"
              "    Try once more.\n\n");
    EXPECT_EQ(deeper({1, 2}, '+', {2, 3}, "7/6"), hintFor({1, 2}, '+', {2, 3}, "7/6"));
    EXPECT_EQ(deeper({3, 1}, '-', {5, 1}, "2"), hintFor({3, 1}, '-', {5, 1}, "2"));
    EXPECT_NE(deeper({3, 1}, '-', {5, 1}, "2"), std::nullopt);
}

TEST(HintTest, PicturesOfTheNumbersNamedFollowTheSentence) {
    EXPECT_EQ(hintFor({13, 4}, '-', {7, 4}, "2 1/2", Pictures::kPlain),
              "    Hint: 1/4 is smaller than 3/4, so 3/4 cannot be taken from it: borrow 1\n"
              "    from the whole number 3 first.\n"
              "    |###########|...........|...........|...........|  1/4\n"
              "    |###########|###########|###########|...........|  3/4\n"
              "    Try once more.\n\n");
    // The form of an answer of the right value is not drawn: its picture
    // would be the answer's.
    EXPECT_EQ(hintFor({1, 2}, '+', {2, 3}, "7/6", Pictures::kPlain),
              hintFor({1, 2}, '+', {2, 3}, "7/6", Pictures::kNone));
}

// A difference whose first fraction part is too small, with a whole to
// borrow from, is worked by borrowing whatever the reply: the hint that says
// to borrow and the working that follows it teach the same method.
TEST(HintTest, TheHintAndTheWorkingTeachOneMethod) {
    struct Case {
        Fraction a;
        char sign;
        Fraction b;
        std::string reply;
        std::string borrow;  // the working's borrow
    };
    const Case cases[] = {
        // 3 - 1/5 = 2 4/5, answered 3 1/5 (no borrowing) or 3 (whole numbers only).
        {{3, 1}, '-', {1, 5}, "3 1/5", "3 has no fraction part, so borrow 1 from it: 3 = 2 5/5."},
        {{3, 1}, '-', {1, 5}, "3", "3 has no fraction part, so borrow 1 from it: 3 = 2 5/5."},
        // 3 1/4 - 1 3/4 = 1 1/2, answered with tops and bottoms apart, or nothing named.
        {{13, 4}, '-', {7, 4}, "2 -2/0", "borrow 1 from the whole number: 3 1/4 = 2 5/4."},
        {{13, 4}, '-', {7, 4}, "9", "borrow 1 from the whole number: 3 1/4 = 2 5/4."},
    };
    for (const Case& c : cases) {
        const Problem problem = problemOf(c.a, c.sign, c.b);
        const std::string working = workingText(problem);
        std::string joined;
        for (std::size_t at = 0; at < working.size(); ++at) {
            if (working.compare(at, 5, "\n    ") == 0) {
                joined += ' ';
                at += 4;
            } else {
                joined += working[at];
            }
        }
        EXPECT_NE(joined.find(c.borrow), std::string::npos) << joined;
        EXPECT_EQ(joined.find("Write each number as a fraction"), std::string::npos) << joined;
        const std::string explained =
            explanationText(problem, analyseReply(problem, c.reply, CutShortReplies::kAskedAgain));
        EXPECT_TRUE(explained.ends_with(working)) << explained;
    }
    // Where no whole is there to borrow, the working goes through fractions.
    EXPECT_NE(workingText(problemOf({1, 4}, '-', {3, 4})).find("Write each number as a fraction"),
              std::string::npos);
}

}  // namespace
}  // namespace mixdrill
