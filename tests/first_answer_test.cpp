/*
 * Checks how the verdict on a reply and the mistakes named in it become credit for skills. A table
 * gives each problem, verdict, mistake list and asking condition together with the skills that
 * should be counted and those counted right. The loop derives the problem's own skills with
 * skillsOf, passes them to firstAnswerOf and compares both sets, or checks that there is no result
 * at all. A second test covers asksForLowestTerms, which tells whether a problem's worked fraction
 * has to be reduced. The problems are shared constants, so changing one alters the expectations in
 * both tests.
 */
#include "problems/first_answer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace mixdrill {
namespace {

SkillSet skillsIn(std::initializer_list<Skill> skills) {
    SkillSet set;
    for (const Skill skill : skills) {
        set.add(skill);
    }
    return set;
}

// 1/4 + 1/4 = 1/2, brought to lowest terms from 2/4.
const Problem kReducing{{1, 4}, Operation::kAdd, {1, 4}};
// 1/3 + 1/3 = 2/3, already in lowest terms over the common bottom.
const Problem kNotReducing{{1, 3}, Operation::kAdd, {1, 3}};
// 3 1/4 - 1 3/4 = 1 1/2: borrows, over like denominators.
const Problem kBorrows{{13, 4}, Operation::kSubtract, {7, 4}};
// 1/2 + 3/4 = 1 1/4: carries, over unlike denominators.
const Problem kCarries{{1, 2}, Operation::kAdd, {3, 4}};
// 1/4 - 3/4 = -1/2: a negative result.
const Problem kGoesBelowZero{{1, 4}, Operation::kSubtract, {3, 4}};
// 1/3 + 2/3 = 1: a whole-number result.
const Problem kMakesAWhole{{1, 3}, Operation::kAdd, {2, 3}};

// The credit rule, case by case: what each first answer counts for, and of
// that, what it counts right.
TEST(FirstAnswerTest, TheCreditRule) {
    using enum Skill;
    // One row of the credit table. The mistakes are given rather than worked out from a typed
    // reply, so a row has to pair a verdict with mistakes that could occur together on its
    // problem.
    struct Case {
        std::string what;
        Problem problem;
        Verdict verdict;
        MistakeList mistakes;
        // Left empty for an ordinary first try. The inReview row repeats the first row but for
        // this flag, so the flag alone turns full credit into no result.
        Asked asked;
        // No value means the reply is not counted at all, while a pair with an empty second set
        // means it counts and every counted skill was missed. In each row the right skills are
        // also among the counted ones.
        std::optional<std::pair<SkillSet, SkillSet>> expected;  // counted, right
    };
    // For example, 1/4 - 3/4 is worked as -2/4, so a reply of 2/4 has the wrong sign and is not
    // reduced. That row counts the negative result and lowest terms, both missed, and leaves like
    // denominators out because neither mistake names it.
    const Case cases[] = {
        {"a right answer counts right for the problem's skills and lowest terms",
         kReducing,
         Verdict::kRight,
         {},
         {},
         std::pair{skillsIn({kLikeDenominators, kLowestTerms}),
                   skillsIn({kLikeDenominators, kLowestTerms})}},
        {"lowest terms counts only where the answer had to be reduced",
         kNotReducing,
         Verdict::kRight,
         {},
         {},
         std::pair{skillsIn({kLikeDenominators}), skillsIn({kLikeDenominators})}},
        {"a right value in the wrong form: the skills right, lowest terms missed",
         kReducing,
         Verdict::kRightValueWrongForm,
         {Mistake::kNotLowestTerms},
         {},
         std::pair{skillsIn({kLikeDenominators, kLowestTerms}), skillsIn({kLikeDenominators})}},
        {"an improper fraction is a miss of lowest terms even where nothing reduces",
         kCarries,
         Verdict::kRightValueWrongForm,
         {Mistake::kImproperFraction},
         {},
         std::pair{skillsIn({kUnlikeDenominators, kCarrying, kLowestTerms}),
                   skillsIn({kUnlikeDenominators, kCarrying})}},
        {"a whole number written as a fraction is a miss of the whole-number result",
         kMakesAWhole,
         Verdict::kRightValueWrongForm,
         {Mistake::kWholeAsFraction},
         {},
         std::pair{skillsIn({kLikeDenominators, kCarrying, kWholeNumberResult}),
                   skillsIn({kLikeDenominators, kCarrying})}},
        {"so is one beside a mistake of value, lowest terms left out",
         kMakesAWhole,
         Verdict::kWrong,
         {Mistake::kPartsSeparately, Mistake::kWholeAsFraction},
         {},
         std::pair{skillsIn({kLikeDenominators, kWholeNumberResult}), SkillSet{}}},
        {"the whole number alone counts right for lowest terms too",
         kMakesAWhole,
         Verdict::kRight,
         {},
         {},
         std::pair{skillsIn({kLikeDenominators, kCarrying, kWholeNumberResult, kLowestTerms}),
                   skillsIn({kLikeDenominators, kCarrying, kWholeNumberResult, kLowestTerms})}},
        {"a mistake of value counts against the skill it names alone",
         kBorrows,
         Verdict::kWrong,
         {Mistake::kNoRegrouping},
         {},
         std::pair{skillsIn({kBorrowing}), SkillSet{}}},
        {"tops and bottoms added count against adding the parts, not carrying",
         kCarries,
         Verdict::kWrong,
         {Mistake::kPartsSeparately},
         {},
         std::pair{skillsIn({kUnlikeDenominators}), SkillSet{}}},
        {"a form mistake beside one of value counts against lowest terms too",
         kGoesBelowZero,
         Verdict::kWrong,
         {Mistake::kWrongSign, Mistake::kNotLowestTerms},
         {},
         std::pair{skillsIn({kNegativeResult, kLowestTerms}), SkillSet{}}},
        {"a mistake naming no skill of the problem counts against all of them",
         kBorrows,
         Verdict::kWrong,
         {Mistake::kWrongSign},
         {},
         std::pair{skillsIn({kLikeDenominators, kBorrowing}), SkillSet{}}},
        {"so does whole parts only",
         kCarries,
         Verdict::kWrong,
         {Mistake::kWholePartsOnly},
         {},
         std::pair{skillsIn({kUnlikeDenominators, kCarrying}), SkillSet{}}},
        {"a wrong value with no mistake named says nothing of its form",
         kReducing,
         Verdict::kWrong,
         {},
         {},
         std::pair{skillsIn({kLikeDenominators}), SkillSet{}}},
        {"a reply that is not a number is no answer",
         kReducing,
         Verdict::kNotANumber,
         {},
         {},
         std::nullopt},
        {"nor one cut short", kReducing, Verdict::kCutShort, {}, {}, std::nullopt},
        {"review's replies are no first answers",
         kReducing,
         Verdict::kRight,
         {},
         {.inReview = true},
         std::nullopt},
        {"nor a second try after a hint",
         kReducing,
         Verdict::kWrong,
         {},
         {.afterHint = true},
         std::nullopt},
    };
    for (const Case& c : cases) {
        // The skills come from the problem itself, not from the row, so a change in skillsOf can
        // fail rows here even when the credit rule is unchanged.
        const SkillSet skills =
            skillsOf(c.problem.first, signOf(c.problem.operation), c.problem.second);
        const auto got = firstAnswerOf(c.problem, skills, c.verdict, c.mistakes, c.asked);
        // This has to stop the test on a mismatch: if only the result had a value, the comparisons
        // below would dereference an empty expectation.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->counted, c.expected->first) << c.what;
            EXPECT_EQ(got->right, c.expected->second) << c.what;
        }
    }
}

TEST(FirstAnswerTest, LowestTermsIsAskedWhereTheWorkedFractionReduces) {
    EXPECT_TRUE(asksForLowestTerms(kReducing));
    EXPECT_TRUE(asksForLowestTerms(kBorrows));                           // 6/4
    EXPECT_TRUE(asksForLowestTerms({{1, 2}, Operation::kAdd, {1, 2}}));  // 2/2 is 1
    EXPECT_FALSE(asksForLowestTerms(kNotReducing));
    // Being improper is not enough, as 5 and 4 share no factor. The table still counts lowest
    // terms for this problem once the reply is marked as an improper fraction.
    EXPECT_FALSE(asksForLowestTerms(kCarries));                                // 5/4
    EXPECT_FALSE(asksForLowestTerms({{1, 1}, Operation::kSubtract, {1, 1}}));  // 0
}

}  // namespace
}  // namespace mixdrill
