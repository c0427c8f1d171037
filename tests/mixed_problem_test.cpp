/*
 * Checks how problems are drawn, reduced, written out and compared with typed replies. The tests
 * work backwards: they choose the operands and sign they want, turn them into a script of draws
 * and let a ProblemGenerator consume it. Some tests pin the order of draws and ranges, others the
 * reading of replies. The last one goes through every combination of operands from 1 to 10 and
 * both signs, and checks the arithmetic and the texts against each other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>

#include "problems/problem_generator.h"
#include "problems/reply_reader.h"
#include "scripted_draws.h"

namespace mixdrill {
namespace {

using testing::ScriptedDraws;

// The arithmetic in drawsFor depends on this range having ten values and starting at 1.
constexpr DrawRange kOneToTen{1, 10};

// The drawn operands n1/d1 and n2/d2 (each 1 to 10) and the operator, as
// draws for the drill's ranges. Large draws check that each is taken modulo
// its range; an odd draw gives "+", an even one "-".
std::vector<int> drawsFor(int n1, int d1, int n2, int d2, char sign) {
    // The added amounts are multiples of ten, so they vanish in the modulo. For n1 = 9 the draw is
    // 8 + 32760 = 32768; modulo 10 that is 8, and adding the range's start of 1 gives 9 again.
    return {n1 - 1 + 32760, d1 - 1 + 100, n2 - 1 + 2000, d2 - 1, sign == '+' ? 32767 : 32766};
}

// Keeps the scripted source beside the problem drawn from it. The generator is a temporary that is
// gone once the problem has been made.
struct DrawnProblem {
    explicit DrawnProblem(std::vector<int> draws)
        : source(std::move(draws)),
          problem(ProblemGenerator(source, kOneToTen, kOneToTen, kOneToTen, kOneToTen).next()) {}

    // The source must stay declared before the problem: members are initialised in this order, and
    // the generator draws from the source while the problem is being initialised. The structured
    // bindings in the tests follow the same order.
    ScriptedDraws source;
    Problem problem;
};

DrawnProblem drawn(int n1, int d1, int n2, int d2, char sign) {
    return DrawnProblem(drawsFor(n1, d1, n2, d2, sign));
}

// Operands are reduced before they are shown: 9/6 - 4/8 appears as 1 1/2 - 1/2. A whole number is
// written without a fraction, but zero is written "0/1".
TEST(ProblemGeneratorTest, DrawsReducesAndWritesTexts) {
    struct Case {
        int n1, d1, n2, d2;
        char sign;
        std::string problemText;
        std::string answerText;
    };
    const Case cases[] = {
        {9, 6, 4, 8, '-', "1 1/2  -  1/2", "1"},
        {7, 3, 10, 4, '+', "2 1/3  +  2 1/2", "4 5/6"},
        {1, 5, 10, 3, '-', "1/5  -  3 1/3", "-3 2/15"},
        {10, 5, 3, 4, '+', "2  +  3/4", "2 3/4"},
        {3, 4, 6, 8, '-', "3/4  -  3/4", "0/1"},
        {1, 2, 3, 4, '-', "1/2  -  3/4", "-1/4"},
        {10, 10, 10, 1, '-', "1  -  10", "-9"},
    };
    for (const auto& c : cases) {
        const auto [source, problem] = drawn(c.n1, c.d1, c.n2, c.d2, c.sign);
        EXPECT_EQ(problemText(problem), c.problemText);
        EXPECT_EQ(answerText(problem), c.answerText);
    }
}

TEST(ProblemGeneratorTest, EachProblemTakesFiveDrawsInOrder) {
    // The second problem's draws follow the first problem's five.
    std::vector<int> draws = drawsFor(9, 6, 4, 8, '-');
    const std::vector<int> next = drawsFor(7, 3, 10, 4, '+');
    draws.insert(draws.end(), next.begin(), next.end());
    ScriptedDraws source(draws);
    ProblemGenerator generator(source, kOneToTen, kOneToTen, kOneToTen, kOneToTen);
    // Building the generator must not use up a draw, or each value after it would shift by one
    // place.
    EXPECT_EQ(source.used(), 0U);
    EXPECT_EQ(problemText(generator.next()), "1 1/2  -  1/2");
    EXPECT_EQ(source.used(), 5U);
    EXPECT_EQ(problemText(generator.next()), "2 1/3  +  2 1/2");
    EXPECT_EQ(source.used(), 10U);
}

TEST(ProblemGeneratorTest, RangesAreTakenInConstructorOrder) {
    // Numerator ranges of both operands first, then denominator ranges.
    ScriptedDraws source({0, 0, 0, 0, 1});
    // Each range holds a single value, so the zeros can only give that value and the text shows
    // where each range went: 1 and 2 are numerators, 3 and 5 denominators. The draws themselves
    // alternate numerator and denominator. The final 1 is odd, hence "+", and 5/15 + 6/15 = 11/15.
    const Problem problem = ProblemGenerator(source, {1, 1}, {2, 2}, {3, 3}, {5, 5}).next();
    EXPECT_EQ(problemText(problem), "1/3  +  2/5");
    EXPECT_EQ(answerText(problem), "11/15");
}

// A reply must have the right value and be a mixed number in lowest terms, so "3/2" fails for 1
// 1/2. Text after the number is ignored, and a minus on the whole part covers the fraction too.
// The long fraction equals 1/2 exactly, and cut to 32 bits its parts would become 1 and 2, so it
// must be refused by its size.
TEST(ProblemGeneratorTest, ChecksRepliesAgainstTheAnswer) {
    struct Case {
        DrawnProblem problem;
        const char* typed;
        bool right;
    };
    // Answers: 3/2 from 1/1 + 1/2, 2/1 from 1/1 + 1/1, -47/15 from
    // 1/5 - 10/3, -1/4 from 1/2 - 3/4, 0/1 from 3/4 - 6/8, 1/2 from 1/1 - 1/2.
    Case cases[] = {
        {drawn(1, 1, 1, 2, '+'), "1 1/2", true},
        {drawn(1, 1, 1, 2, '+'), "3/2", false},
        {drawn(1, 1, 1, 2, '+'), "1 2/4", false},
        {drawn(1, 1, 1, 2, '+'), "1+1/2", true},
        {drawn(1, 1, 1, 2, '+'), "   1  1/2 and more text", true},
        {drawn(1, 1, 1, 2, '+'), "1 1 /2", false},
        {drawn(1, 1, 1, 2, '+'), "1", false},
        {drawn(1, 1, 1, 1, '+'), "2", true},
        {drawn(1, 1, 1, 1, '+'), "2/1", false},
        {drawn(1, 1, 1, 1, '+'), "2 0/1", true},
        {drawn(1, 1, 1, 1, '+'), "2 3", true},
        {drawn(1, 1, 1, 1, '+'), "1 2/2", false},
        {drawn(1, 5, 10, 3, '-'), "-3 2/15", true},
        {drawn(1, 5, 10, 3, '-'), "-3 -2/15", false},
        {drawn(1, 5, 10, 3, '-'), "-47/15", false},
        {drawn(1, 5, 10, 3, '-'), "-3", false},
        {drawn(1, 2, 3, 4, '-'), "-1/4", true},
        {drawn(1, 2, 3, 4, '-'), "0 -1/4", true},
        {drawn(1, 2, 3, 4, '-'), "1/-4", false},
        {drawn(3, 4, 6, 8, '-'), "0", true},
        {drawn(3, 4, 6, 8, '-'), "0/1", true},
        {drawn(3, 4, 6, 8, '-'), "0/5", false},
        {drawn(3, 4, 6, 8, '-'), "-0", true},
        {drawn(1, 1, 1, 2, '-'), "1/ 2", true},
        {drawn(1, 1, 1, 2, '-'), "1/0", false},
        {drawn(1, 1, 1, 2, '-'), "0 1/0", false},
        {drawn(1, 1, 1, 2, '-'), "half", false},
        {drawn(1, 1, 1, 2, '-'), "   ", false},
        {drawn(1, 1, 1, 2, '-'), "", false},
        // Saturated numbers never pass for a small answer.
        {drawn(1, 1, 1, 2, '-'), "4294967297/8589934594", false},
        {drawn(1, 1, 1, 2, '-'), "-2147483648 -2147483648/2147483647", false},
    };
    for (const auto& [problem, typed, right] : cases) {
        EXPECT_EQ(checkReply(problem.problem, typed), right)
            << "answer " << answerText(problem.problem) << ", typed \"" << typed << '"';
    }
}

// The value a shown mixed number stands for, read back as a learner would type it.
Fraction valueOfText(std::string_view text) {
    const auto reply = readReply(text);
    EXPECT_TRUE(reply.has_value()) << text;
    // A negative whole part lends its sign to the fraction: "-3 2/15" gives -3 * 15 - 2 = -47 over
    // 15. With a whole part of 0 the numerator has to carry the sign itself, as in "-1/4".
    const std::int32_t sign = reply->whole < 0 ? -1 : 1;
    return {reply->whole * reply->denominator + sign * reply->numerator, reply->denominator};
}

bool inLowestTerms(Fraction f) {
    // gcd ignores the sign, and gcd(0, d) is d, so zero passes only as 0/1.
    return f.denominator > 0 && std::gcd(f.numerator, f.denominator) == 1;
}

// Covers 10 * 10 * 10 * 10 * 2 = 20000 problems. The assertions are fatal, so the run stops at the
// first one that fails.
TEST(ProblemGeneratorTest, EveryPossibleDrawKeepsTheInvariants) {
    std::size_t longestProblemText = 0;
    std::size_t longestAnswerText = 0;
    std::int64_t largestDenominator = 0;
    for (int n1 = 1; n1 <= 10; ++n1) {
        for (int d1 = 1; d1 <= 10; ++d1) {
            for (int n2 = 1; n2 <= 10; ++n2) {
                for (int d2 = 1; d2 <= 10; ++d2) {
                    for (char sign : {'+', '-'}) {
                        const auto [source, problem] = drawn(n1, d1, n2, d2, sign);
                        const Fraction first = problem.first;
                        const Fraction second = problem.second;
                        const Fraction answer = answerOf(problem);
                        // Adds the problem's text to any failure below, which would otherwise not
                        // say which combination it came from.
                        SCOPED_TRACE(problemText(problem));
                        ASSERT_EQ(signOf(problem.operation), sign);
                        ASSERT_TRUE(inLowestTerms(first) && inLowestTerms(second) &&
                                    inLowestTerms(answer));
                        ASSERT_TRUE(sameValue(first, {n1, d1}) && sameValue(second, {n2, d2}));
                        const std::int64_t signedSecond =
                            sign == '+' ? second.numerator : -second.numerator;
                        // Works the answer out again without reducing it: 3/2 - 1/2 gives (3 * 2 -
                        // 1 * 2) / (2 * 2) = 4/4, which must have the same value as the answer
                        // 1/1.
                        ASSERT_TRUE(sameValue(answer, {first.numerator * second.denominator +
                                                           signedSecond * first.denominator,
                                                       first.denominator * second.denominator}));

                        // The texts show exactly these numbers.
                        const std::string text(problemText(problem));
                        // A mixed number contains only a single space, so the double spaces around
                        // the sign mark the one place to split.
                        const std::string separator = std::string("  ") + sign + "  ";
                        const auto split = text.find(separator);
                        ASSERT_NE(split, std::string::npos);
                        ASSERT_FALSE(text.ends_with(" "));
                        ASSERT_EQ(valueOfText(text.substr(0, split)), first);
                        ASSERT_EQ(valueOfText(text.substr(split + separator.size())), second);
                        ASSERT_EQ(valueOfText(answerText(problem)), answer);
                        // The program's own answer text must be accepted when typed back, "0/1"
                        // included.
                        ASSERT_TRUE(checkReply(problem, answerText(problem)));

                        longestProblemText = std::max(longestProblemText, text.size());
                        longestAnswerText = std::max(longestAnswerText, answerText(problem).size());
                        largestDenominator = std::max(largestDenominator, answer.denominator);
                    }
                }
            }
        }
    }
    // Each operand takes at most five characters, as in "2 1/3", and the separator takes five
    // more. An eight-character answer is "-1 17/56", from 1/8 - 10/7. The denominator 90 comes
    // from ninths with tenths, as in 1/9 + 1/10 = 19/90.
    EXPECT_EQ(longestProblemText, 15U);
    EXPECT_EQ(longestAnswerText, 8U);
    EXPECT_EQ(largestDenominator, 90);
}

}  // namespace
}  // namespace mixdrill
