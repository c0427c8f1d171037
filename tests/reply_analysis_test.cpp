#include "problems/reply_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "problems/worked_steps.h"
#include "quiz/explanation.h"

namespace mixdrill {
namespace {

Problem problem(Fraction first, char sign, Fraction second) {
    return problemOf(first, sign, second);
}

// A reply the reader would cut short is judged on what was read, unless it
// is to be asked again; what was read comes with the verdict either way.
TEST(ReplyAnalysisTest, ACutShortReplyIsJudgedAsReadOrAskedAgain) {
    const Problem sum = problem({3, 2}, '+', {2, 3});  // 2 1/6
    const auto asRead = analyseReply(sum, " 2 1/6 and more");
    EXPECT_EQ(asRead.verdict, Verdict::kRight);
    ASSERT_TRUE(asRead.reading);
    EXPECT_EQ(asRead.reading->read, "2 1/6");
    EXPECT_EQ(asRead.reading->cut, CutShort::kTextAfter);
    const auto askedAgain = analyseReply(sum, " 2 1/6 and more", CutShortReplies::kAskedAgain);
    EXPECT_EQ(askedAgain.verdict, Verdict::kCutShort);
    EXPECT_EQ(askedAgain.mistake, Mistake::kNone);
    // A decimal: whether its value is the answer's.
    const Problem half = problem({1, 4}, '+', {1, 4});
    EXPECT_TRUE(analyseReply(half, "0.5", CutShortReplies::kAskedAgain).decimalOfAnswer);
    EXPECT_FALSE(analyseReply(half, "0.25", CutShortReplies::kAskedAgain).decimalOfAnswer);
    EXPECT_EQ(analyseReply(half, "0.5").verdict, Verdict::kWrong);
    // A line read whole is judged the same by both rules.
    EXPECT_EQ(analyseReply(half, "1/2", CutShortReplies::kAskedAgain).verdict, Verdict::kRight);
    EXPECT_FALSE(analyseReply(half, "half").reading);
    // A zero bottom number is wrong, or not a number when asked again.
    EXPECT_EQ(analyseReply(half, "3/0").verdict, Verdict::kWrong);
    const auto zero = analyseReply(half, " 3/0", CutShortReplies::kAskedAgain);
    EXPECT_EQ(zero.verdict, Verdict::kNotANumber);
    EXPECT_TRUE(zero.zeroDenominator);
    EXPECT_EQ(zero.mistake, Mistake::kNone);
    // Judged on what was read, a reply not read whole names no mistake:
    // 8/9 - 1/2 answered "4-1/2" reads as 3 1/2, the tops over one bottom.
    const Problem difference = problem({8, 9}, '-', {1, 2});
    EXPECT_EQ(analyseReply(difference, "7/2").mistake, Mistake::kNoCommonDenominator);
    for (const char* reply : {"4-1/2", "7/2 and more", "7/2."}) {
        const auto judged = analyseReply(difference, reply);
        EXPECT_EQ(judged.verdict, Verdict::kWrong) << reply;
        EXPECT_EQ(judged.mistake, Mistake::kNone) << reply;
    }
    EXPECT_EQ(analyseReply(sum, "13/6 and more").verdict, Verdict::kRightValueWrongForm);
    EXPECT_EQ(analyseReply(sum, "13/6 and more").mistake, Mistake::kNone);
}

TEST(ReplyAnalysisTest, TellsWrongFormsAndCommonMistakesApart) {
    struct Case {
        Fraction first;
        char sign;
        Fraction second;
        std::string reply;
        Verdict verdict;
        Mistake mistake;
    };
    const Case cases[] = {
        // 3/7 + 1 4/7 = 2
        {{3, 7}, '+', {11, 7}, "2", Verdict::kRight, Mistake::kNone},
        {{3, 7}, '+', {11, 7}, "14/7", Verdict::kRightValueWrongForm, Mistake::kWholeAsFraction},
        {{3, 7}, '+', {11, 7}, "2/1", Verdict::kRightValueWrongForm, Mistake::kWholeAsFraction},
        // 1 1/2 + 2/3 = 2 1/6
        {{3, 2}, '+', {2, 3}, "13/6", Verdict::kRightValueWrongForm, Mistake::kImproperFraction},
        {{3, 2}, '+', {2, 3}, "2 2/12", Verdict::kRightValueWrongForm, Mistake::kNotLowestTerms},
        // The right value over a negative denominator: a form of no name.
        {{3, 2}, '+', {2, 3}, "-13/-6", Verdict::kRightValueWrongForm, Mistake::kNone},
        // 1 1/2 + 2 2/3 = 4 1/6
        {{3, 2}, '+', {8, 3}, "3", Verdict::kWrong, Mistake::kWholePartsOnly},
        {{3, 2}, '+', {8, 3}, "3 3/5", Verdict::kWrong, Mistake::kPartsSeparately},
        {{3, 2}, '+', {2, 3}, "1 3/5", Verdict::kWrong, Mistake::kPartsSeparately},
        {{3, 2}, '+', {2, 3}, "5/5", Verdict::kWrong, Mistake::kPartsSeparately},
        {{3, 2}, '+', {2, 3}, "5/2", Verdict::kWrong, Mistake::kNoCommonDenominator},
        {{3, 2}, '+', {2, 3}, "-2 1/6", Verdict::kWrong, Mistake::kWrongSign},
        {{3, 2}, '+', {2, 3}, "7", Verdict::kWrong, Mistake::kNone},
        {{3, 2}, '+', {2, 3}, "seven", Verdict::kNotANumber, Mistake::kNone},
        {{3, 2}, '+', {2, 3}, "1/0", Verdict::kWrong, Mistake::kNone},
        // A mistake is named only for a reply typed as it would write it:
        // over the bottom number it makes, or in lowest terms.
        {{2, 5}, '-', {2, 9}, "0/4", Verdict::kWrong, Mistake::kNone},
        {{2, 5}, '-', {2, 9}, "0", Verdict::kWrong, Mistake::kNoCommonDenominator},
        {{9, 7}, '+', {2, 3}, "1 4/10", Verdict::kWrong, Mistake::kPartsSeparately},
        {{9, 7}, '+', {2, 3}, "1 2/5", Verdict::kWrong, Mistake::kPartsSeparately},
        {{9, 7}, '+', {2, 3}, "1 8/20", Verdict::kWrong, Mistake::kNone},
        {{1, 3}, '+', {1, 3}, "2/6", Verdict::kWrong, Mistake::kPartsSeparately},
        // 3 1/4 - 1 3/4 = 1 1/2; without borrowing: 2 1/2
        {{13, 4}, '-', {7, 4}, "2 1/2", Verdict::kWrong, Mistake::kNoRegrouping},
        {{13, 4}, '-', {7, 4}, "1 1/2", Verdict::kRight, Mistake::kNone},
        // 1/2 - 3/4 = -1/4
        {{1, 2}, '-', {3, 4}, "1/4", Verdict::kWrong, Mistake::kWrongSign},
        // Numbers past 32 bits are read, and never taken for a mistake.
        {{1, 2}, '-', {3, 4}, "99999999999999 1/4", Verdict::kWrong, Mistake::kNone},
    };
    for (const auto& c : cases) {
        const ReplyAnalysis analysis = analyseReply(problem(c.first, c.sign, c.second), c.reply);
        EXPECT_EQ(analysis.verdict, c.verdict) << c.reply;
        EXPECT_EQ(analysis.mistake, c.mistake) << c.reply;
    }
}

TEST(ReplyAnalysisTest, ExplainsWithTheWorking) {
    const Problem sum = problem({3, 2}, '+', {2, 3});
    EXPECT_EQ(explanationText(sum, analyseReply(sum, "1 3/5")),
              "    It looks like you added the tops and the bottoms of the fractions 1/2\n"
              "    and 2/3 on their own: 1 + 2 = 3 and 2 + 3 = 5, which makes 3/5, and with\n"
              "    the whole number 1 that gives 1 3/5. Fractions need the same bottom\n"
              "    number (denominator) first; then only the tops are added.\n"
              "    Write each number as a fraction: 1 1/2 = 3/2, and 2/3 stays 2/3.\n"
              "    The least common denominator of 2 and 3 is 6: 3/2 = 9/6 and 2/3 = 4/6.\n"
              "    9/6 + 4/6 = 13/6.\n"
              "    As a mixed number, 13/6 is 2 1/6.\n"
              "\n");
    // 5/6 - 1/3 = 1/2: a reduction, and no mixed number to make.
    EXPECT_EQ(workedSteps(workingOf(problem({5, 6}, '-', {1, 3}), Method::kFractions)),
              (std::vector<std::string>{
                  "Write each number as a fraction: 5/6 stays 5/6, and 1/3 stays 1/3.",
                  "The least common denominator of 6 and 3 is 6: 5/6 = 5/6 and 1/3 = 2/6.",
                  "5/6 - 2/6 = 3/6.",
                  "In lowest terms (divide top and bottom by 3): 3/6 = 1/2.",
              }));
}

// The explanation with its lines joined, each line break a space.
std::string joined(std::string_view text) {
    constexpr std::string_view kBreak = "\n    ";
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, kBreak.size()) == kBreak) {
            out += ' ';
            at += kBreak.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

// A right value in the wrong form is told which form error it is, in the
// numbers typed.
TEST(ReplyAnalysisTest, SaysWhichFormErrorARightValueHas) {
    struct Case {
        Fraction first;
        char sign;
        Fraction second;
        std::string reply;
        std::string said;
    };
    const std::string start = "    Your answer has the right value, but ";
    const Case cases[] = {
        // 2/9 + 1 1/5 = 1 19/45
        {{2, 9},
         '+',
         {6, 5},
         "64/45",
         "in 64/45 the top is bigger than the bottom: turn it into a mixed number, 1 19/45."},
        // 1/2 + 2/3 = 1 1/6
        {{1, 2},
         '+',
         {2, 3},
         "1 3/18",
         "both numbers of 3/18 divide by 3, so it is not in lowest terms: write 1 1/6."},
        {{1, 2}, '+', {7, 2}, "4/1", "4/1 is a whole number written as a fraction: write it as 4."},
        {{3, 7},
         '+',
         {11, 7},
         "1 7/7",
         "1 7/7 is a whole number written as a fraction: write it as 2."},
        // No name for a negative denominator.
        {{1, 2},
         '+',
         {2, 3},
         "-7/-6",
         "it is not written the way we want: as a mixed number in lowest terms, that is 1 1/6."},
    };
    for (const Case& c : cases) {
        const Problem asked = problem(c.first, c.sign, c.second);
        const std::string said = joined(explanationText(asked, analyseReply(asked, c.reply)));
        EXPECT_TRUE(said.starts_with(start + c.said + " Write each number")) << said;
    }
}

// A wrong reply names every mistake it shows: of value, then of form.
TEST(ReplyAnalysisTest, NamesTheFormErrorOfAWrongReplyAfterItsMistake) {
    const Problem difference = problem({4, 7}, '-', {9, 7});  // -5/7
    const auto judged = analyseReply(difference, "10/14");
    EXPECT_EQ(judged.mistake, Mistake::kWrongSign);
    EXPECT_EQ(judged.formToo, Mistake::kNotLowestTerms);
    EXPECT_TRUE(
        joined(explanationText(difference, judged))
            .find("leaves less than zero. Also, both numbers of 10/14 divide by 2, so your") !=
        std::string::npos)
        << explanationText(difference, judged);
    EXPECT_EQ(analyseReply(difference, "5/7").formToo, Mistake::kNone);
    EXPECT_EQ(analyseReply(difference, "10/7").formToo, Mistake::kNone);  // no mistake named
    // 1 1/2 + 2 2/3: the whole numbers alone, written over 1.
    EXPECT_EQ(analyseReply(problem({3, 2}, '+', {8, 3}), "3/1").formToo, Mistake::kWholeAsFraction);
}

// The words of the skills a problem exercises, in the log's order.
std::vector<std::string_view> skillTags(const Problem& problem) {
    std::vector<std::string_view> tags;
    for (const Skill skill : kAllSkills) {
        if (skillsOf(problem).has(skill)) {
            tags.push_back(wordOf(skill));
        }
    }
    return tags;
}

// The skills a teacher would name for each problem: borrowing only where
// there is a whole to borrow from, carrying where the fraction parts make a
// whole, and no denominators to match where a number is whole.
TEST(ReplyAnalysisTest, TagsTheSkillsAProblemExercises) {
    using Tags = std::vector<std::string_view>;
    struct Case {
        Fraction first;
        char sign;
        Fraction second;
        Tags skills;
    };
    const Case cases[] = {
        {{13, 4}, '-', {7, 4}, {"like denominators", "borrowing"}},  // 3 1/4 - 1 3/4
        {{9, 4}, '-', {3, 4}, {"like denominators", "borrowing"}},   // 2 1/4 - 3/4
        {{3, 1}, '-', {1, 2}, {"borrowing", "whole-number operand"}},
        {{1, 2}, '-', {3, 4}, {"unlike denominators", "negative result"}},
        {{1, 10}, '-', {5, 6}, {"unlike denominators", "negative result"}},  // nothing to borrow
        {{11, 10}, '-', {11, 6}, {"unlike denominators", "negative result"}},
        {{5, 4}, '-', {1, 4}, {"like denominators", "whole-number result"}},
        {{3, 4}, '+', {1, 2}, {"unlike denominators", "carrying"}},
        {{3, 7}, '+', {11, 7}, {"like denominators", "carrying", "whole-number result"}},
        {{1, 4}, '+', {1, 4}, {"like denominators"}},
        {{7, 8}, '+', {1, 1}, {"whole-number operand"}},  // adding a whole number
        {{2, 1}, '+', {3, 4}, {"whole-number operand"}},
        {{8, 1}, '-', {10, 1}, {"negative result", "whole-number operand", "whole-number result"}},
    };
    for (const auto& [first, sign, second, skills] : cases) {
        EXPECT_EQ(skillTags(problem(first, sign, second)), skills)
            << problemText(problem(first, sign, second));
    }
}

TEST(ProblemSettingsTest, DrawOnlyWhatTheSettingsAllow) {
    const ProblemSettings cases[] = {
        {1, 10, Operations::kAddOnly, false, std::nullopt},
        {1, 10, Operations::kSubtractOnly, true, std::nullopt},
        {2, 12, Operations::kBoth, true, std::nullopt},
        {95, 99, Operations::kBoth, false, std::nullopt},
        {7, 7, Operations::kSubtractOnly, false, std::nullopt},
    };
    for (const ProblemSettings& settings : cases) {
        RandomSource random;
        random.seed(12345);
        ProblemGenerator generator(random, settings);
        for (int i = 0; i < 20000; ++i) {
            const Problem drawn = generator.next();
            const Fraction first = drawn.first;
            const Fraction second = drawn.second;
            if (settings.operations != Operations::kBoth) {
                ASSERT_EQ(signOf(drawn.operation),
                          settings.operations == Operations::kAddOnly ? '+' : '-');
            }
            if (settings.noNegative) {
                ASSERT_GE(answerOf(drawn).numerator, 0) << problemText(drawn);
            }
            // Operands come from the range before they are reduced.
            ASSERT_LE(first.numerator, settings.high);
            ASSERT_LE(second.denominator, settings.high);
            ASSERT_TRUE(checkReply(drawn, answerText(drawn))) << problemText(drawn);
        }
    }
}

}  // namespace
}  // namespace mixdrill
