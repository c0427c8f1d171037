// An independent check of the judgement and of what is said from it. The
// evidence the judge keeps for a reply is checked against this file's own
// arithmetic: a table of problems and replies with the numbers each mistake
// must carry, then, for many seeded problems and typical replies, that the
// numbers of every mistake named and of the working make the reply's value
// and the answer. Each renderer (the explanation, the hint, the working) is
// then checked against the evidence: every number it states is one the
// evidence, the problem or the reply holds, and a hint names no form of the
// answer. Planted numbers must be caught.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "console/translation.h"
#include "problems/mastery.h"
#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "problems/reply_analysis.h"
#include "problems/worked_steps.h"
#include "problems/working.h"
#include "quiz/explanation.h"
#include "quiz/hint.h"

namespace mixdrill {
namespace {

// ---- This checker's own arithmetic

struct Q {
    // Once the second constructor has run, the value is in lowest terms with the sign on n and d
    // above zero. The default is 0/1. Comparison, printing and wholeOf all lean on this form.
    std::int64_t n = 0;
    std::int64_t d = 1;

    Q() = default;
    // Leaving out the bottom makes a whole number. Q(6, -8) first becomes -6/8 and then, divided
    // by 2, -3/4. A bottom of zero is not turned away here, so code that may meet one, such as
    // topsOver and numberValue, tests for it beforehand.
    Q(std::int64_t numerator, std::int64_t denominator = 1) : n(numerator), d(denominator) {
        if (d < 0) {
            n = -n;
            d = -d;
        }
        // std::gcd gives no negative result, so the division leaves the sign on n. For zero,
        // gcd(0, d) is d, which turns 0/5 into 0/1 and gives zero a single form.
        const std::int64_t g = std::gcd(n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
    }
    // Comparing field by field is enough because equal values have the same lowest terms.
    friend bool operator==(const Q& a, const Q& b) { return a.n == b.n && a.d == b.d; }
    // The product of the bottoms serves as a common bottom and the constructor reduces the result:
    // 3/4 + 7/8 = (24 + 28)/32 = 52/32 = 13/8.
    friend Q operator+(const Q& a, const Q& b) { return {a.n * b.d + b.n * a.d, a.d * b.d}; }
    friend Q operator-(const Q& a, const Q& b) { return {a.n * b.d - b.n * a.d, a.d * b.d}; }
    // Multiplying across keeps the order only because both bottoms are above zero.
    friend bool operator<(const Q& a, const Q& b) { return a.n * b.d < b.n * a.d; }
};

// For -13/4 this is -3, not -4, which leaves -1/4 as the fraction part.
std::int64_t wholeOf(Q q) {
    return q.n / q.d;  // toward zero, as mixed numbers are written
}
// The part keeps the sign of the number, so adding it to wholeOf(q) always gives q back.
Q fractionPartOf(Q q) {
    return q - Q(wholeOf(q));
}

// Mixed number in lowest terms: "-3 2/15", "3/4", "5", "0".
std::string canonical(Q q) {
    // Traced for -47/15: the whole is -3 and the rest is 2, its own sign dropped because the whole
    // already shows it, giving "-3 2/15".
    const std::int64_t whole = wholeOf(q);
    const std::int64_t rest = std::abs(q.n % q.d);
    if (rest == 0) {
        return std::to_string(whole);
    }
    // Below one the whole is 0 and cannot carry a minus sign, so the sign has to come from the
    // numerator: -1/4 is written "-1/4".
    if (whole == 0) {
        return std::to_string(q.n) + "/" + std::to_string(q.d);
    }
    return std::to_string(whole) + " " + std::to_string(rest) + "/" + std::to_string(q.d);
}
// Whole numbers keep their bottom here: 5 is written "5/1".
std::string improper(Q q) {
    return std::to_string(q.n) + "/" + std::to_string(q.d);
}

// A number as the drill writes it: "7", "-7", "3/4", "-1/4", "2 15/12"
// (a whole number and a fraction, improper or not; the whole's sign
// governs both).
std::optional<Q> numberValue(const std::string& text) {
    // Groups 1 to 4 are the sign, the whole and its optional fraction; groups 5 and 6 are a
    // fraction alone. The entire text has to match, so "3/4" cannot stop at the 3 and falls to the
    // second form, and spaces at either end make it no number.
    static const std::regex number(R"((-?)(\d+)(?: (\d+)/(\d+))?|(-?\d+)/(\d+))");
    std::smatch m;
    if (!std::regex_match(text, m, number)) {
        return std::nullopt;
    }
    // A fraction alone carries its sign in group 5. A bottom of zero gives no value instead of
    // reaching Q.
    if (m[5].matched) {
        const std::int64_t d = std::stoll(m[6]);
        return d == 0 ? std::nullopt : std::optional<Q>(Q(std::stoll(m[5]), d));
    }
    Q value(std::stoll(m[2]));
    if (m[3].matched) {
        const std::int64_t d = std::stoll(m[4]);
        if (d == 0) {
            return std::nullopt;
        }
        value = value + Q(std::stoll(m[3]), d);
    }
    // The sign is put on last so that it covers the fraction too: "-3 2/15" is -(3 + 2/15) =
    // -47/15, where adding 2/15 to -3 would give -43/15.
    return m[1].length() > 0 ? Q(-value.n, value.d) : value;
}

// A decimal, with a point or a comma: "0.75", "-1,5".
std::optional<Q> decimalValue(const std::string& text) {
    static const std::regex decimal(R"((-?)(\d+)[.,](\d+))");
    std::smatch m;
    // Nine decimal places at the most keep the scale at 1000000000 or less, so that the products
    // in Q's sum have room in 64 bits.
    if (!std::regex_match(text, m, decimal) || m[3].length() > 9) {
        return std::nullopt;
    }
    // The scale is 10 for each decimal place: "0.75" has two, so it is read as 0 + 75/100 = 3/4.
    std::int64_t scale = 1;
    for (long i = 0; i < m[3].length(); ++i) {
        scale *= 10;
    }
    const Q value = Q(std::stoll(m[2])) + Q(std::stoll(m[3]), scale);
    return m[1].length() > 0 ? Q(-value.n, value.d) : value;
}

// The value of what a learner typed, when it is a number or a decimal.
std::optional<Q> typedValue(const std::string& text) {
    // No text fits both patterns, since a decimal needs a point or a comma and the other pattern
    // has neither.
    const auto number = numberValue(text);
    return number ? number : decimalValue(text);
}

// Anything but '+' subtracts, so callers must pass one of the two signs.
Q apply(Q x, char sign, Q y) {
    return sign == '+' ? x + y : x - y;
}

// The result is reduced, so comparing through asQ compares values and not the way they are
// written: 6/8 and 3/4 come out equal. Where the bottom itself matters, the checks below compare
// the denominator separately.
Q asQ(Fraction f) {
    return {f.numerator, f.denominator};
}

// Operands are given as one fraction, so 3 1/4 is written {13, 4} in the tables below.
Problem asProblem(Q a, char sign, Q b) {
    return problemOf({a.n, a.d}, sign, {b.n, b.d});
}

// Three decimal places, cut off and not rounded: 2/3 gives "0.666". The minus sign is written from
// the numerator, since the whole part of -1/4 is 0 and would lose it.
std::string decimal(Q q, char mark) {
    const std::int64_t size = std::abs(q.n);
    std::string digits(q.n < 0 ? "-" : "");
    digits += std::to_string(size / q.d);
    digits += mark;
    // Long division, one digit a turn. For 5/8 the rests 5, 2 and 4 give 50/8 = 6, 20/8 = 2 and
    // 40/8 = 5, so "0.625".
    std::int64_t rest = size % q.d;
    for (int i = 0; i < 3; ++i) {
        rest *= 10;
        digits += static_cast<char>('0' + rest / q.d);
        rest %= q.d;
    }
    return digits;
}

struct Reply {
    std::string typed;
    // What the text is worth by this file's reading. It is left empty for text that is not a plain
    // reply, and the arithmetic check of the evidence then passes the reply by.
    std::optional<Q> value;
};

// Typical replies to a problem, right and wrong, typed as a learner would.
std::vector<Reply> typicalReplies(Q a, char sign, Q b) {
    const Q answer = apply(a, sign, b);
    const Q fa = fractionPartOf(a);
    const Q fb = fractionPartOf(b);
    std::vector<Reply> replies;
    // Types the value as a mixed number in lowest terms, so a mistake's raw 10/12 is typed here as
    // "5/6".
    const auto number = [&](Q q) { replies.push_back({canonical(q), q}); };
    // Taking bottoms away from each other can give zero, as in 3/4 - 1/4; such a reply has no
    // value and is left out.
    const auto topsOver = [&](std::int64_t top, std::int64_t bottom, Q wholes) {
        if (bottom != 0) {
            number(wholes + Q(top, bottom));
        }
    };
    const std::int64_t s = sign == '+' ? 1 : -1;
    // The right value in three spellings: lowest terms, improper, and with top and bottom doubled,
    // such as 13/8 and 26/16.
    number(answer);
    replies.push_back({improper(answer), answer});
    replies.push_back({std::to_string(answer.n * 2) + "/" + std::to_string(answer.d * 2), answer});
    // Tops and bottoms worked separately, first on the whole operands and then on the fraction
    // parts beside the whole numbers. For 1 1/2 + 2 1/3 the second gives 3 + 2/5.
    topsOver(a.n + s * b.n, a.d + s * b.d, Q(0));
    topsOver(fa.n + s * fb.n, fa.d + s * fb.d, apply(Q(wholeOf(a)), sign, Q(wholeOf(b))));
    number(apply(Q(wholeOf(a)), sign, Q(wholeOf(b))));
    // The tops as they were over the least common bottom: 4/9 + 3 1/2 gives 3 + 5/18. An operand
    // without a fraction part has no top to forget, so those problems are passed over.
    if (fa.n != 0 && fb.n != 0) {
        topsOver(fa.n + s * fb.n, std::lcm(fa.d, fb.d), apply(Q(wholeOf(a)), sign, Q(wholeOf(b))));
    }
    // The tops of the improper fractions over one bottom and then over the other, as if that one
    // had been kept.
    topsOver(a.n + s * b.n, a.d, Q(0));
    topsOver(a.n + s * b.n, b.d, Q(0));
    // The smaller fraction part taken from the bigger although a borrow was needed: 3 1/4 - 1 3/4
    // gives 2 + 1/2. In other problems it is simply one more reply to judge.
    number(Q(wholeOf(a) - wholeOf(b)) + (fb - fa));
    // The other sign, and then the operands the other way round. In a subtraction both give the
    // same value; in an addition the second is the right answer again.
    number(Q(-answer.n, answer.d));
    number(apply(b, sign, a));
    // Two values near the answer, one whole too many and a small fraction too many, come next to
    // the ones built from a known mistake.
    number(answer + Q(1));
    number(answer + Q(1, answer.d + 1));
    number(Q(0));
    // The value is read back from the text, because a decimal that was cut off is no longer the
    // answer: 1/3 typed as "0.333" is worth 333/1000.
    replies.push_back({decimal(answer, '.'), typedValue(decimal(answer, '.'))});
    replies.push_back({decimal(answer, ','), typedValue(decimal(answer, ','))});
    // Halves, quarters, fifths and whole numbers come out exactly within three decimal places, so
    // here the typed decimal is worth the answer itself.
    if (answer.d == 2 || answer.d == 4 || answer.d == 5 || answer.d == 1) {
        std::string exact = decimal(answer, '.');
        // The loop stops at the point, so zeros of the whole number stay: "10.000" becomes "10.",
        // and the 0 put back below makes it "10.0". "1.500" becomes "1.5".
        while (exact.ends_with('0')) {
            exact.pop_back();
        }
        replies.push_back({exact + (exact.ends_with('.') ? "0" : ""), answer});
    }
    const std::string whole = std::to_string(wholeOf(answer));
    const std::string part = canonical(Q(std::abs(fractionPartOf(answer).n), answer.d));
    // Both a whole number and a fraction are needed to break the writing between them. For 2 5/6
    // these replies are "2 5 /6" and "2-5/6".
    if (fractionPartOf(answer).n != 0 && wholeOf(answer) != 0) {
        const std::string top = part.substr(0, part.find('/'));
        const std::string bottom = part.substr(part.find('/') + 1);
        replies.push_back({whole + " " + top + " /" + bottom, std::nullopt});
        replies.push_back({whole + "-" + part, std::nullopt});
    }
    // Text a learner might leave around a number, no number at all, and a bottom of zero. These
    // carry no value here, though they still go through analyseReply like the rest.
    replies.push_back({canonical(answer) + " and more", std::nullopt});
    replies.push_back({canonical(answer) + ".", std::nullopt});
    replies.push_back({"  " + canonical(answer + Q(1)) + " x", std::nullopt});
    replies.push_back({"abc", std::nullopt});
    replies.push_back({std::to_string(answer.n) + "/0", std::nullopt});
    return replies;
}

// ---- The evidence against exact arithmetic, case by case

// What a case's evidence must hold; fields a mistake does not fill are left
// at their defaults here too.
struct Expected {
    // The rows of the table fill these fields by position, so a field put anywhere but at the end
    // shifts the values of the rows already there. An empty pair of braces stands for a reply no
    // mistake explains.
    Mistake mistake = Mistake::kNone;
    Fraction first;
    Fraction second;
    // True when first and second are the fraction parts and not the whole operands, as for 1 1/2 +
    // 2 1/3 answered 3 2/5.
    bool onFractionParts = false;
    std::int64_t tops = 0;
    std::int64_t bottoms = 0;
    std::int64_t keptBottom = 0;
    Fraction notRewritten;
    // Empty when the kept bottom does not fit the other fraction: 4 is no multiple of 3, so 2/3
    // cannot be written over it.
    std::optional<Fraction> rewritten;
    Fraction gap;
    WholesWorked wholes;
    Fraction made;
    // False when the mistake makes the right value but the learner wrote it differently, such as
    // 10/12 typed as 5/6.
    bool typedAsMade = true;
    SignReason sign = SignReason::kNone;
};

// Runs each reply through analyseReply and compares the evidence field by field with numbers
// worked out by hand, including the fields the mistake should have left alone.
TEST(ExplanationClaimsTest, EachMistakeCarriesTheNumbersOfItsArithmetic) {
    struct Case {
        Q a;
        char sign;
        Q b;
        std::string reply;
        Expected expected;
    };
    using M = Mistake;
    const Case cases[] = {
        // 3/4 + 7/8 = 1 5/8, tops and bottoms apart: 10/12, as typed or reduced.
        {{3, 4},
         '+',
         {7, 8},
         "10/12",
         {M::kPartsSeparately, {3, 4}, {7, 8}, false, 10, 12, 0, {}, {}, {}, {}, {10, 12}}},
        {{3, 4},
         '+',
         {7, 8},
         "5/6",
         {M::kPartsSeparately, {3, 4}, {7, 8}, false, 10, 12, 0, {}, {}, {}, {}, {10, 12}, false}},
        // The bottom 8 kept, which fits both: 3/4 = 6/8 was not written.
        {{3, 4},
         '+',
         {7, 8},
         "10/8",
         {M::kNoCommonDenominator,
          {3, 4},
          {7, 8},
          false,
          10,
          0,
          8,
          {3, 4},
          Fraction{6, 8},
          {},
          {},
          {10, 8}}},
        {{3, 4},
         '+',
         {7, 8},
         "1 1/4",
         {M::kNoCommonDenominator,
          {3, 4},
          {7, 8},
          false,
          10,
          0,
          8,
          {3, 4},
          Fraction{6, 8},
          {},
          {},
          {10, 8},
          false}},
        // The bottom 4 kept, which does not fit 2/3.
        {{2, 3},
         '+',
         {1, 4},
         "3/4",
         {M::kNoCommonDenominator,
          {2, 3},
          {1, 4},
          false,
          3,
          0,
          4,
          {2, 3},
          std::nullopt,
          {},
          {},
          {3, 4}}},
        // 3 1/4 - 1 3/4 = 1 1/2: 3/4 - 1/4 taken instead of a borrow.
        {{13, 4},
         '-',
         {7, 4},
         "2 1/2",
         {M::kNoRegrouping,
          {1, 4},
          {3, 4},
          false,
          0,
          0,
          0,
          {},
          {},
          {1, 2},
          {3, 1, 2, true},
          {5, 2}}},
        {{13, 4},
         '-',
         {7, 4},
         "2 2/4",
         {M::kNoRegrouping,
          {1, 4},
          {3, 4},
          false,
          0,
          0,
          0,
          {},
          {},
          {1, 2},
          {3, 1, 2, true},
          {5, 2},
          false}},
        // 8 - 2/3: 2/3 written down instead of taken away.
        {{8, 1},
         '-',
         {2, 3},
         "8 2/3",
         {M::kNoRegrouping,
          {0, 1},
          {2, 3},
          false,
          0,
          0,
          0,
          {},
          {},
          {2, 3},
          {8, 0, 8, false},
          {26, 3}}},
        // 2 1/3 + 1 1/2: the whole numbers alone.
        {{7, 3},
         '+',
         {3, 2},
         "3",
         {M::kWholePartsOnly, {1, 3}, {1, 2}, false, 0, 0, 0, {}, {}, {}, {2, 1, 3, true}, {3, 1}}},
        // 1 1/2 + 2 1/3: the fraction parts' tops and bottoms apart, 2/5.
        {{3, 2},
         '+',
         {7, 3},
         "3 2/5",
         {M::kPartsSeparately, {1, 2}, {1, 3}, true, 2, 5, 0, {}, {}, {}, {1, 2, 3, true}, {2, 5}}},
        // The right size, the other sign.
        {{1, 2},
         '-',
         {3, 4},
         "1/4",
         {M::kWrongSign,
          {1, 2},
          {3, 4},
          false,
          0,
          0,
          0,
          {},
          {},
          {},
          {},
          {},
          true,
          SignReason::kTakesAwayMore}},
        {{3, 4},
         '+',
         {1, 2},
         "-1 1/4",
         {M::kWrongSign,
          {3, 4},
          {1, 2},
          false,
          0,
          0,
          0,
          {},
          {},
          {},
          {},
          {},
          true,
          SignReason::kSumAboveZero}},
        {{9, 4},
         '-',
         {1, 2},
         "-1 3/4",
         {M::kWrongSign,
          {9, 4},
          {1, 2},
          false,
          0,
          0,
          0,
          {},
          {},
          {},
          {},
          {},
          true,
          SignReason::kTakesAwayLess}},
        // A value no mistake gives.
        {{3, 4}, '+', {7, 8}, "7/8", {}},
    };
    for (const Case& c : cases) {
        const Problem problem = asProblem(c.a, c.sign, c.b);
        const ReplyAnalysis judged = analyseReply(problem, c.reply);
        const MistakeEvidence& got = judged.evidence;
        const Expected& want = c.expected;
        SCOPED_TRACE(problemText(problem) + " answered " + c.reply);
        EXPECT_EQ(judged.verdict, Verdict::kWrong);
        // An assertion that ends the test, because comparing the numbers of one mistake with those
        // of another would only bury the real failure.
        ASSERT_EQ(judged.mistake, want.mistake);
        if (want.mistake == Mistake::kNone) {
            continue;
        }
        EXPECT_EQ(got.first, want.first);
        EXPECT_EQ(got.second, want.second);
        EXPECT_EQ(got.onFractionParts, want.onFractionParts);
        EXPECT_EQ(got.tops, want.tops);
        EXPECT_EQ(got.bottoms, want.bottoms);
        EXPECT_EQ(got.keptBottom, want.keptBottom);
        // Zero stands for no bottom kept. The fraction that was not rewritten has a meaning only
        // beside a kept bottom, so it is compared just for those rows.
        if (want.keptBottom != 0) {
            EXPECT_EQ(got.notRewritten, want.notRewritten);
            EXPECT_EQ(got.rewritten, want.rewritten);
        }
        EXPECT_EQ(got.gap, want.gap);
        EXPECT_EQ(got.wholes.first, want.wholes.first);
        EXPECT_EQ(got.wholes.second, want.wholes.second);
        EXPECT_EQ(got.wholes.result, want.wholes.result);
        EXPECT_EQ(got.wholes.both, want.wholes.both);
        EXPECT_EQ(got.made, want.made);
        EXPECT_EQ(got.typedAsMade, want.typedAsMade);
        EXPECT_EQ(got.sign, want.sign);
    }
}

// A right value in the wrong form carries the fraction part as typed and
// what both its numbers divide by.
TEST(ExplanationClaimsTest, AFormErrorCarriesThePartAsTyped) {
    struct Case {
        std::string reply;
        Mistake mistake;
        Fraction typedPart;
        // For 2 10/12 this is 2, the largest number that divides both 10 and 12; a part already in
        // lowest terms, such as 17/6, has 1.
        std::int64_t divisor;
    };
    // 2 1/3 + 1/2 = 2 5/6
    const Problem problem = asProblem({7, 3}, '+', {1, 2});
    const Case cases[] = {
        {"17/6", Mistake::kImproperFraction, {17, 6}, 1},
        {"2 10/12", Mistake::kNotLowestTerms, {10, 12}, 2},
        {"-17/-6", Mistake::kNone, {17, -6}, 1},
    };
    for (const Case& c : cases) {
        const ReplyAnalysis judged = analyseReply(problem, c.reply);
        EXPECT_EQ(judged.verdict, Verdict::kRightValueWrongForm) << c.reply;
        EXPECT_EQ(judged.mistake, c.mistake) << c.reply;
        EXPECT_EQ(judged.form.typedPart, c.typedPart) << c.reply;
        EXPECT_EQ(judged.form.divisor, c.divisor) << c.reply;
    }
}

// ---- The evidence and the working for many problems

// What is wrong with the evidence of a judged reply, by this file's
// arithmetic; "" when nothing.
std::string evidenceFaults(Q a, char sign, Q b, Q reply, const std::string& typed,
                           const ReplyAnalysis& judged) {
    const MistakeEvidence& e = judged.evidence;
    const std::int64_t s = sign == '+' ? 1 : -1;
    const Q fa = fractionPartOf(a);
    const Q fb = fractionPartOf(b);
    // What the whole numbers alone come to, shared by several of the cases below: for 3 1/4 - 1
    // 3/4 it is 3 - 1 = 2.
    const Q wholes = apply(Q(wholeOf(a)), sign, Q(wholeOf(b)));
    std::string faults;
    // Failed checks add up, one line each, so a single run names everything that does not hold and
    // not just the first.
    const auto check = [&faults](bool holds, const char* what) {
        faults += holds ? "" : std::string(what) + "\n";
    };
    switch (judged.mistake) {
        case Mistake::kPartsSeparately: {
            // The judge may have explained the reply by the fraction parts or by the whole
            // operands; the numbers are checked against whichever it says it used.
            const Q x = e.onFractionParts ? fa : a;
            const Q y = e.onFractionParts ? fb : b;
            check(asQ(e.first) == x && asQ(e.second) == y, "the fractions worked on");
            check(e.tops == x.n + s * y.n && e.bottoms == x.d + s * y.d, "tops and bottoms");
            // The bottom is tested first, so Q is not built over zero. With whole operands 10 over
            // 12 must equal the reply by itself; with fraction parts the whole numbers are added,
            // as in 3 + 2/5.
            check(e.bottoms > 0 &&
                      (e.onFractionParts ? wholes : Q(0)) + Q(e.tops, e.bottoms) == reply,
                  "what the tops and bottoms make is the reply");
            // Compared as text, since 5/6 and 10/12 have the same value. The check is left out for
            // fraction parts, where the pair alone is not the complete reply.
            check(e.onFractionParts || e.typedAsMade == (typed == std::to_string(e.tops) + "/" +
                                                                      std::to_string(e.bottoms)),
                  "typed as made");
            break;
        }
        case Mistake::kNoCommonDenominator: {
            // Operands with equal bottoms cannot show this mistake: keeping the bottom is then the
            // right thing to do.
            check(a.d != b.d && (e.keptBottom == a.d || e.keptBottom == b.d), "a bottom kept");
            check(e.tops == a.n + s * b.n && Q(e.tops, e.keptBottom) == reply,
                  "the tops over the kept bottom are the reply");
            const Q other = e.keptBottom == a.d ? b : a;
            check(asQ(e.notRewritten) == other, "the fraction not rewritten");
            // The other bottom has to divide the kept one. With 8 kept, 8 % 4 is 0 and 3/4 becomes
            // 6/8; with 4 kept, 4 % 3 is 1 and there must be no rewritten form.
            check(e.rewritten.has_value() == (e.keptBottom % other.d == 0), "fits or not");
            // Value and bottom are compared separately because asQ reduces: 3/4 itself would pass
            // as equal to 6/8.
            check(!e.rewritten ||
                      (asQ(*e.rewritten) == other && e.rewritten->denominator == e.keptBottom),
                  "rewritten over the kept bottom");
            break;
        }
        case Mistake::kWholePartsOnly:
            check(Q(e.wholes.result) == wholes && wholes == reply, "the whole numbers");
            check(asQ(e.first) == fa && asQ(e.second) == fb, "the fractions left out");
            break;
        case Mistake::kNoRegrouping:
            // A borrow is called for when the first fraction part is the smaller and the first
            // whole the larger. With equal wholes there would be nothing to borrow from.
            check(sign == '-' && fa < fb && wholeOf(a) > wholeOf(b), "a borrow was needed");
            // For 3 1/4 - 1 3/4 the gap is 3/4 - 1/4 = 1/2, and with 3 - 1 = 2 that makes 5/2,
            // which must be the reply.
            check(asQ(e.gap) == fb - fa && asQ(e.made) == Q(wholeOf(a) - wholeOf(b)) + fb - fa &&
                      asQ(e.made) == reply,
                  "the gap with the wholes is the reply");
            break;
        case Mistake::kWrongSign: {
            const Q answer = apply(a, sign, b);
            check(reply == Q(-answer.n, answer.d), "the other sign");
            // A sum of these operands is above zero; a difference is below zero when the second
            // number is the larger, as in 1/2 - 3/4, and otherwise above.
            const SignReason reason = sign == '+'    ? SignReason::kSumAboveZero
                                      : answer.n < 0 ? SignReason::kTakesAwayMore
                                                     : SignReason::kTakesAwayLess;
            check(e.sign == reason, "the reason for the sign");
            break;
        }
        case Mistake::kTopsNotRewritten: {
            const std::int64_t common = std::lcm(fa.d, fb.d);
            // The common bottom must differ from both, as 18 does from 9 and 2. Where it equals
            // one of them, as 8 does for 3/4 + 7/8, the reply falls under the kept bottom instead.
            check(fa.n != 0 && fb.n != 0 && common != fa.d && common != fb.d,
                  "both parts, neither bottom the common one");
            check(asQ(e.first) == fa && asQ(e.second) == fb && e.commonBottom == common,
                  "the parts and their common denominator");
            // Both values and bottoms are looked at: 4/9 must stand as 8/18 and 1/2 as 9/18, not
            // merely as something equal.
            check(asQ(e.firstOver) == fa && asQ(e.secondOver) == fb &&
                      e.firstOver.denominator == common && e.secondOver.denominator == common,
                  "the parts as they should have been written");
            check(e.tops == fa.n + s * fb.n && wholes + Q(e.tops, common) == reply,
                  "the tops as they were over the common bottom, with the wholes, are the reply");
            break;
        }
        // Verdicts without a mistake of value carry no numbers to compare, so nothing is reported
        // for them.
        default:
            break;
    }
    return faults;
}

// Checks the working by its method: the steps must have the operands' values, stand over the least
// common bottom and arrive at the answer. Like evidenceFaults it returns the failed checks, or an
// empty text.
std::string workingFaults(Q a, char sign, Q b, const Working& w) {
    const Q answer = apply(a, sign, b);
    std::string faults;
    const auto check = [&faults](bool holds, const char* what) {
        faults += holds ? "" : std::string(what) + "\n";
    };
    check(asQ(w.answer) == answer && w.answer == reduced(w.answer), "the answer");
    switch (w.method) {
        case Method::kWholeNumbers:
            check(a.d == 1 && b.d == 1 && asQ(w.result) == answer, "whole numbers");
            break;
        case Method::kFractions:
            check(asQ(w.first) == a && asQ(w.second) == b, "the numbers as fractions");
            check(w.commonDenominator == std::lcm(a.d, b.d), "the least common denominator");
            check(w.alreadyCommon == (a.d == b.d), "alike");
            check(asQ(w.firstOver) == a && asQ(w.secondOver) == b &&
                      w.firstOver.denominator == w.commonDenominator &&
                      w.secondOver.denominator == w.commonDenominator,
                  "both over it");
            // The result is still unreduced at this point: 3/4 + 7/8 stands as 13/8, and 1/4 + 1/4
            // as 2/4 with the reduction checked at the end.
            check(w.result.denominator == w.commonDenominator && asQ(w.result) == answer,
                  "the result over it");
            break;
        case Method::kBorrow: {
            check(sign == '-' && fractionPartOf(a) < fractionPartOf(b) && wholeOf(a) > wholeOf(b),
                  "a borrow is needed and possible");
            // Traced for 3 1/4 - 1 3/4, the wholes are 3 and 1 and the parts 1/4 and 3/4, each
            // pair adding up to its operand.
            check(Q(w.firstWhole) + asQ(w.firstOver) == a &&
                      Q(w.secondWhole) + asQ(w.secondOver) == b,
                  "the parts over the common denominator");
            check(w.firstOver.denominator == w.commonDenominator &&
                      w.secondOver.denominator == w.commonDenominator,
                  "both parts over it");
            // One whole moves into the fraction without changing the number: 3 1/4 becomes 2 and
            // 5/4, the part still over the common bottom.
            check(w.wholeAfterBorrow == w.firstWhole - 1 &&
                      Q(w.wholeAfterBorrow) + asQ(w.partAfterBorrow) == a &&
                      w.partAfterBorrow.denominator == w.commonDenominator,
                  "the borrow keeps the first number");
            // From 2 and 5/4, taking away 1 and 3/4 leaves 1 and 2/4. The part must not be below
            // zero, or the borrow would have achieved nothing.
            check(Q(w.resultWhole) + asQ(w.result) == answer && !(asQ(w.result) < Q(0)),
                  "wholes and parts taken away apart");
            break;
        }
    }
    // Applies to the last result of whichever method was used: 2/4 has divisor 2 and reduces to
    // 1/2, while 13/8 has divisor 1 and stays.
    check(w.divisor == std::gcd(w.result.numerator, w.result.denominator) &&
              w.reducedResult == reduced(w.result),
          "the reduction");
    return faults;
}

// Every problem of these settings gets the method of its kind.
Method expectedMethod(Q a, char sign, Q b) {
    if (a.d == 1 && b.d == 1) {
        return Method::kWholeNumbers;
    }
    // 3 1/4 - 1 3/4 borrows. 1/2 - 3/4 does not, since neither number has a whole to borrow from,
    // and is worked with plain fractions that may go below zero.
    const bool borrows =
        sign == '-' && fractionPartOf(a) < fractionPartOf(b) && wholeOf(a) > wholeOf(b);
    return borrows ? Method::kBorrow : Method::kFractions;
}

// In order: lowest and highest number, operations, whether negative answers are ruled out, and a
// seed left empty, since the loop below seeds its own source. The 1 to 99 row brings in the
// largest numbers.
const ProblemSettings kSettings[] = {
    {1, 10, Operations::kBoth, false, {}},         {1, 10, Operations::kSubtractOnly, false, {}},
    {1, 10, Operations::kBoth, true, {}},          {2, 12, Operations::kBoth, false, {}},
    {1, 20, Operations::kSubtractOnly, false, {}}, {11, 20, Operations::kBoth, false, {}},
    {1, 5, Operations::kBoth, false, {}},          {1, 99, Operations::kBoth, false, {}},
};

// Calls `each` with every seeded problem of the settings above, its
// operands as this file reads them, and each typical reply judged.
template <typename Each>
void forManyJudgedReplies(Each each) {
    for (const ProblemSettings& setting : kSettings) {
        // A fresh source with the same seed for each setting makes every call go through the same
        // problems in the same order. The test of the languages depends on that, since it matches
        // replies by position.
        RandomSource random;
        random.seed(2026);
        ProblemGenerator generator(random, setting);
        // 150 problems for each of the eight settings, 1200 in all, each with its whole list of
        // typical replies.
        for (int i = 0; i < 150; ++i) {
            const Problem problem = generator.next();
            const Q a = asQ(problem.first);
            const Q b = asQ(problem.second);
            const char sign = signOf(problem.operation);
            for (const Reply& reply : typicalReplies(a, sign, b)) {
                each(problem, a, sign, b, reply, analyseReply(problem, reply.typed));
            }
        }
    }
}

TEST(ExplanationClaimsTest, TheEvidenceAndTheWorkingHoldForManyProblemsAndReplies) {
    // These collect what the loop met, so that the test cannot pass merely because a mistake or a
    // method never came up.
    std::set<Mistake> named;
    std::set<Method> methods;
    forManyJudgedReplies([&](const Problem& problem, Q a, char sign, Q b, const Reply& reply,
                             const ReplyAnalysis& judged) {
        SCOPED_TRACE(problemText(problem) + " answered \"" + reply.typed + "\"");
        // Replies without a value here have nothing to be compared with. Right values in the wrong
        // form are left to the test of form errors.
        if (judged.verdict == Verdict::kWrong && reply.value) {
            EXPECT_EQ(evidenceFaults(a, sign, b, *reply.value, reply.typed, judged), "");
            // A reply no mistake explains is recorded too, as kNone, which the list after the loop
            // also asks for.
            named.insert(judged.mistake);
        }
        const Working working = workingOf(problem);
        methods.insert(working.method);
        EXPECT_EQ(workingFaults(a, sign, b, working), "");
        // Checks the choice of method by itself: the one methodOf picks must be the one
        // expectedMethod finds from the operands.
        EXPECT_EQ(workingOf(problem, methodOf(problem)).method, expectedMethod(a, sign, b));
    });
    // Every mistake of value and every method was met.
    for (const Mistake mistake :
         {Mistake::kPartsSeparately, Mistake::kNoCommonDenominator, Mistake::kWholePartsOnly,
          Mistake::kNoRegrouping, Mistake::kWrongSign, Mistake::kTopsNotRewritten,
          Mistake::kNone}) {
        EXPECT_TRUE(named.contains(mistake)) << wordOf(mistake);
    }
    EXPECT_EQ(methods.size(), 3U);
}

// ---- Each renderer against the evidence

// Every whole number written in a text, a fraction's top and bottom each
// counted, the minus sign left out.
std::vector<std::int64_t> numbersIn(const std::string& text) {
    // "1 5/8" gives 1, 5 and 8. A number is judged by its digits alone, so a wrong sign is not
    // something this comparison can see.
    static const std::regex digits(R"(\d+)");
    std::vector<std::int64_t> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), digits);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoll(it->str()));
    }
    return numbers;
}

// A sentence may write a value as an improper fraction or as a mixed number, so both sets of
// numbers are let in: 13/8 allows 13, 8, 1 and 5.
void addParts(std::set<std::int64_t>& into, Fraction f) {
    into.insert(std::abs(f.numerator));
    into.insert(f.denominator);
    const MixedParts parts = mixedParts(f);
    into.insert(std::abs(parts.whole));
    into.insert(parts.fraction.numerator);
}

// The numbers a sentence about the reply may state: those of the problem
// as shown, of the reply as typed, and of the evidence; 0 and the 1 a
// borrow takes.
std::set<std::int64_t> numbersOfEvidence(const Problem& problem, const ReplyAnalysis& judged) {
    std::set<std::int64_t> allowed = {0, 1};
    const MistakeEvidence& e = judged.evidence;
    for (const Fraction f : {problem.first, problem.second, e.first, e.second, e.notRewritten,
                             e.firstOver, e.secondOver, e.gap, e.made, judged.form.typedPart}) {
        addParts(allowed, f);
    }
    if (e.rewritten) {
        addParts(allowed, *e.rewritten);
    }
    for (const std::int64_t n : {e.tops, e.bottoms, e.keptBottom, e.commonBottom, e.wholes.first,
                                 e.wholes.second, e.wholes.result, judged.form.divisor}) {
        allowed.insert(std::abs(n));
    }
    // A reply that could not be read has no reading, and then the typed numbers add nothing.
    if (judged.reading) {
        const MixedReply& typed = judged.reading->reply;
        // The conversions give the list a single element type, which the loop over a braced list
        // needs.
        for (const std::int64_t n : {std::int64_t{typed.whole}, std::int64_t{typed.numerator},
                                     std::int64_t{typed.denominator}}) {
            allowed.insert(std::abs(n));
        }
    }
    return allowed;
}

// The numbers the working may state: its own.
std::set<std::int64_t> numbersOfWorking(const Working& w) {
    // Kept apart from the evidence because the working may show the answer and the steps to it,
    // while a hint is held to the evidence.
    std::set<std::int64_t> allowed = {0, 1};
    for (const Fraction f :
         {w.problem.first, w.problem.second, w.first, w.second, w.firstOver, w.secondOver,
          w.partAfterBorrow, w.result, w.reducedResult, w.answer}) {
        addParts(allowed, f);
    }
    for (const std::int64_t n : {w.firstWhole, w.secondWhole, w.commonDenominator,
                                 w.wholeAfterBorrow, w.resultWhole, w.divisor}) {
        allowed.insert(std::abs(n));
    }
    return allowed;
}

// The numbers of a text that are not allowed, as a list; "" when none.
std::string strayNumbers(const std::string& text, const std::set<std::int64_t>& allowed) {
    // Strays are listed in the order they are written, repeats included, each followed by a space:
    // "10/14" with 10 allowed gives "14 ".
    std::string stray;
    for (const std::int64_t n : numbersIn(text)) {
        if (!allowed.contains(n)) {
            stray += std::to_string(n) + " ";
        }
    }
    return stray;
}

// The forms of the answer a hint must not give (mixed, improper, its
// fraction part) where they are not the problem's own numbers.
std::string answerFormsIn(Q a, char sign, Q b, const std::string& hint) {
    // The mixed form comes first, so "1 5/8" is taken as one number and not as a loose 5/8. Whole
    // numbers standing alone are not looked at.
    static const std::regex number(R"(-?\d+ \d+/\d+|-?\d+/\d+)");
    const Q answer = apply(a, sign, b);
    const Q part(std::abs(fractionPartOf(answer).n), answer.d);
    // The problem's own spellings are exempt, compared as text. A hint may repeat 7/8 from the
    // problem even if the answer happens to have the same fraction part.
    std::set<std::string> own;
    for (const Q operand : {a, b}) {
        const Q operandPart = fractionPartOf(operand);
        own.insert({canonical(operand), improper(operand), canonical(operandPart)});
    }
    std::string found;
    for (auto it = std::sregex_iterator(hint.begin(), hint.end(), number);
         it != std::sregex_iterator(); ++it) {
        const auto value = numberValue(it->str());
        // Comparing by value also finds the answer unreduced, so 26/16 counts as 13/8. A zero part
        // is excluded, since a whole answer has no fraction to give away.
        if (!own.contains(it->str()) && value &&
            (*value == answer || (part.n != 0 && *value == part))) {
            found += it->str() + " ";
        }
    }
    return found;
}

TEST(ExplanationClaimsTest, EachRendererStatesOnlyTheEvidence) {
    // Counts of what was really checked. The lower limits at the end keep the test from passing on
    // a loop that skipped nearly everything.
    int explained = 0;
    int hinted = 0;
    int deepened = 0;
    forManyJudgedReplies([&](const Problem& problem, Q a, char sign, Q b, const Reply& reply,
                             const ReplyAnalysis& judged) {
        if (judged.verdict != Verdict::kWrong && judged.verdict != Verdict::kRightValueWrongForm) {
            return;
        }
        SCOPED_TRACE(problemText(problem) + " answered \"" + reply.typed + "\"");
        const std::set<std::int64_t> evidence = numbersOfEvidence(problem, judged);
        const Working working = workingOf(problem);
        const std::set<std::int64_t> worked = numbersOfWorking(working);
        std::string steps;
        for (const std::string& step : workedSteps(working)) {
            steps += step + "\n";
        }
        EXPECT_EQ(strayNumbers(steps, worked), "") << steps;
        const std::string explanation = explanationText(problem, judged);
        // The working always closes the explanation and is cut off below, so its numbers cannot
        // excuse a stray one in the sentences about the mistake.
        EXPECT_TRUE(explanation.ends_with(workingText(problem)));
        const std::string said =
            explanation.substr(0, explanation.size() - workingText(problem).size());
        // The answer itself is the one number beyond the evidence a wrong
        // form's sentence names.
        std::set<std::int64_t> withAnswer = evidence;
        addParts(withAnswer, answerOf(problem));
        // A sentence about a mistake of value is held to the evidence alone, while one about the
        // form may also name the answer.
        EXPECT_EQ(strayNumbers(said, judged.verdict == Verdict::kWrong ? evidence : withAnswer), "")
            << said;
        ++explained;
        if (const auto hint = hintText(problem, judged)) {
            EXPECT_EQ(strayNumbers(*hint, evidence), "") << *hint;
            EXPECT_EQ(answerFormsIn(a, sign, b, *hint), "") << *hint;
            ++hinted;
        }
        // For a learner stuck on the kind, one step of the working further,
        // and still no form of the answer.
        if (const auto deeper = hintText(problem, judged, Pictures::kNone, true)) {
            std::set<std::int64_t> known = evidence;
            known.insert(worked.begin(), worked.end());
            EXPECT_EQ(strayNumbers(*deeper, known), "") << *deeper;
            EXPECT_EQ(answerFormsIn(a, sign, b, *deeper), "") << *deeper;
            const auto step = readyingStep(working);
            // The further step is added only for a wrong value whose working has a step to offer;
            // otherwise the deeper hint must be the same as the plain one.
            if (judged.verdict == Verdict::kWrong && step) {
                ++deepened;
                EXPECT_NE(deeper->find("One step further: "), std::string::npos) << *deeper;
            } else {
                EXPECT_EQ(deeper, hintText(problem, judged));
            }
        }
    });
    EXPECT_GT(deepened, 500);
    EXPECT_GT(explained, 1000);
    EXPECT_GT(hinted, 500);
}

// The learner's language chosen from the environment as the drill chooses
// it, for as long as one lives; English again after it.
class InLanguage {
public:
    // The old value is copied before setenv, because the pointer from getenv may no longer be good
    // once the variable changes. LC_ALL is used since it outranks the other locale variables.
    explicit InLanguage(const char* locale) {
        const char* before = std::getenv("LC_ALL");
        before_ = before == nullptr ? std::nullopt : std::optional<std::string>(before);
        setenv("LC_ALL", locale, 1);
        setenv("MIXDRILL_LOCALEDIR", MIXDRILL_BUILD_LOCALEDIR, 1);
        // Has to come after both variables are set, as the language is chosen from the environment
        // at this call.
        startTranslations("UTF-8");
    }
    // English is started again while LC_ALL is still "C", and only then is the old value put back.
    // The other way round, the rest of the tests would run in whatever language the user has set.
    ~InLanguage() {
        setenv("LC_ALL", "C", 1);
        startTranslations("UTF-8");
        if (before_) {
            setenv("LC_ALL", before_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    // A copy would undo the language a second time at its own end, so there is exactly one owner.
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
    InLanguage(InLanguage&&) = delete;
    InLanguage& operator=(InLanguage&&) = delete;

private:
    // Empty when the variable was not set at all, which is put back with unsetenv; a variable set
    // to an empty text is put back as that.
    std::optional<std::string> before_;
};

// The numbers of a text, in order of size: what a sentence claims, in any
// language's order of words.
std::multiset<std::int64_t> claimedNumbers(const std::string& text) {
    // A multiset keeps repeats, so dropping one of two equal numbers is noticed, while the order
    // of "3 + 7 = 10" in the sentence does not matter.
    const std::vector<std::int64_t> numbers = numbersIn(text);
    return {numbers.begin(), numbers.end()};
}

// In every language the drill speaks, each explanation and hint states the
// numbers its English states, no more and none other: the sentences are
// whole templates, so a language orders them as it wants and keeps the
// evidence. (Each language is skipped where its locale is missing.)
TEST(ExplanationClaimsTest, EachRendererStatesTheEvidenceInEveryLanguage) {
    struct English {
        std::string explanation;
        std::optional<std::string> hint;
    };
    // The English texts are collected before any InLanguage lives, one entry for each call of the
    // loop.
    std::vector<English> english;
    forManyJudgedReplies(
        [&](const Problem& problem, Q, char, Q, const Reply&, const ReplyAnalysis& judged) {
            english.push_back({explanationText(problem, judged), hintText(problem, judged)});
        });
    for (const char* locale : {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8"}) {
        const InLanguage language(locale);
        // A known sentence that comes back unchanged means that no catalogue was found; comparing
        // English with English would then prove nothing.
        if (!translating() || std::string(tr("That is right!\n\n")) == "That is right!\n\n") {
            std::cout << "[ SKIPPED  ] " << locale << ": no such locale or catalogue\n";
            continue;
        }
        SCOPED_TRACE(locale);
        std::size_t at = 0;
        int differing = 0;
        forManyJudgedReplies([&](const Problem& problem, Q, char, Q, const Reply& reply,
                                 const ReplyAnalysis& judged) {
            // The index goes up with every call and relies on this run meeting the same replies in
            // the same order as the one that filled the list.
            const English& said = english.at(at++);
            const std::string explanation = explanationText(problem, judged);
            const auto hint = hintText(problem, judged);
            differing += explanation != said.explanation ? 1 : 0;
            if (claimedNumbers(explanation) != claimedNumbers(said.explanation)) {
                ADD_FAILURE() << problemText(problem) << " answered \"" << reply.typed << "\":\n"
                              << explanation << "in English:\n"
                              << said.explanation;
            }
            // Either both texts have a hint or neither has. The assertion leaves this call of the
            // lambda, so the line below does not read an empty English hint.
            ASSERT_EQ(hint.has_value(), said.hint.has_value());
            if (hint && claimedNumbers(*hint) != claimedNumbers(*said.hint)) {
                ADD_FAILURE() << problemText(problem) << " answered \"" << reply.typed << "\":\n"
                              << *hint << "in English:\n"
                              << *said.hint;
            }
        });
        // Translated indeed: nearly every explanation reads otherwise.
        EXPECT_GT(differing, static_cast<int>(english.size()) * 9 / 10);
    }
}

// The checks above can fail: a number the evidence does not hold, or a form
// of the answer in a hint, is found.
TEST(ExplanationClaimsTest, PlantedNumbersAreFound) {
    const Problem problem = asProblem({3, 4}, '+', {7, 8});
    const ReplyAnalysis judged = analyseReply(problem, "10/12");
    const std::set<std::int64_t> evidence = numbersOfEvidence(problem, judged);
    EXPECT_EQ(strayNumbers("which makes 10/12", evidence), "");
    // 10 belongs to the evidence, from 3 + 7, but the bottoms add up to 12, so 14 has no source.
    EXPECT_EQ(strayNumbers("which makes 10/14", evidence), "14 ");
    EXPECT_EQ(answerFormsIn(Q(3, 4), '+', Q(7, 8), "Hint: the answer is 1 5/8."), "1 5/8 ");
    // Both the improper form of 1 5/8 and its fraction part alone are caught, in the order they
    // stand in the hint.
    EXPECT_EQ(answerFormsIn(Q(3, 4), '+', Q(7, 8), "Hint: 13/8, or 5/8 and one whole."),
              "13/8 5/8 ");
    EXPECT_EQ(
        answerFormsIn(Q(3, 4), '+', Q(7, 8), "Hint: 3/4 and 7/8 have different bottom numbers."),
        "");
    // The method is asked for by name so that the steps in eighths are certain to be there.
    const Working working = workingOf(problem, Method::kFractions);
    EXPECT_EQ(strayNumbers("3/4 = 6/8 and 7/8 = 7/8; 6/8 + 7/8 = 13/8.", numbersOfWorking(working)),
              "");
    // 3/4 = 9/12 is true, but the working is in eighths: a number has to come from the steps and
    // not merely be correct.
    EXPECT_EQ(strayNumbers("3/4 = 9/12.", numbersOfWorking(working)), "9 12 ");
}

// Each mistake's sentence, rendered from its evidence, in full.
TEST(ExplanationClaimsTest, EachSentenceIsItsTemplateFilledWithTheEvidence) {
    struct Case {
        Q a;
        char sign;
        Q b;
        std::string reply;
        std::string said;
    };
    const Case cases[] = {
        {{3, 4},
         '+',
         {7, 8},
         "10/12",
         "It looks like you added the tops and the bottoms of 3/4 and 7/8 on their own: 3 + 7 = "
         "10 and 4 + 8 = 12, which makes 10/12. Fractions need the same bottom number "
         "(denominator) first; then only the tops are added. Also, both numbers of 10/12 divide "
         "by 2, so your answer is not in lowest terms."},
        {{3, 4},
         '+',
         {7, 8},
         "10/8",
         "It looks like you added the tops of 3/4 and 7/8, 3 + 7 = 10, and kept the bottom "
         "number 8. 8 fits both fractions, but 3/4 has to be written over 8 first: 3/4 = 6/8. "
         "Also, in 10/8 the top is bigger than the bottom, so your answer is not a mixed "
         "number."},
        {{13, 4},
         '-',
         {7, 4},
         "2 1/2",
         "It looks like you took the smaller fraction from the bigger one, 3/4 - 1/4 = 1/2, and "
         "with the whole numbers, 3 - 1 = 2, got 2 1/2. But 1/4 is smaller than 3/4, so borrow 1 "
         "from the whole number first."},
        {{7, 3},
         '+',
         {3, 2},
         "3",
         "It looks like you worked out only the whole numbers, 2 + 1 = 3, and left out the "
         "fractions 1/3 and 1/2."},
        {{1, 2},
         '-',
         {3, 4},
         "1/4",
         "Your answer is the right size, but it has the wrong sign: 3/4 is more than 1/2, so "
         "taking it away leaves less than zero."},
    };
    for (const Case& c : cases) {
        const Problem problem = asProblem(c.a, c.sign, c.b);
        const ReplyAnalysis judged = analyseReply(problem, c.reply);
        // The working is cut off the end, leaving the sentences about the reply.
        std::string said = explanationText(problem, judged);
        said = said.substr(0, said.size() - workingText(problem).size());
        std::string joined;
        // Undoes the line wrapping: a line break with its indent of four spaces becomes one space,
        // and a break without an indent is dropped. The indent of the first line stays, which is
        // why the expected text starts with four spaces.
        for (std::size_t at = 0; at < said.size(); ++at) {
            if (said.compare(at, 5, "\n    ") == 0) {
                joined += ' ';
                // Together with the loop's own step this passes over the five characters of the
                // break.
                at += 4;
            } else if (said[at] != '\n') {
                joined += said[at];
            }
        }
        EXPECT_EQ(joined, "    " + c.said) << c.reply;
    }
}

// What a mistake makes is told, and where the reply was typed otherwise
// (reduced, or as a mixed number), the story goes on to it as typed.
TEST(ExplanationClaimsTest, EverySentenceArrivesAtTheReplyAsTyped) {
    struct Case {
        Q a;
        char sign;
        Q b;
        std::string reply;
        std::string said;
    };
    const Case cases[] = {
        {{3, 4}, '+', {7, 8}, "5/6", "which makes 10/12, which you wrote as 5/6."},
        {{3, 4},
         '+',
         {7, 8},
         "1 1/4",
         "and kept the bottom number 8, which makes 10/8, which you wrote as 1 1/4."},
        {{13, 4}, '-', {7, 4}, "2 2/4", "got 2 1/2, which you wrote as 2 2/4."},
        {{13, 4}, '-', {7, 4}, "5/2", "got 2 1/2, which you wrote as 5/2."},
        {{1, 4},
         '+',
         {1, 6},
         "1/6",
         "but kept their tops as they were: 1 + 1 = 2, which makes 2/12, which you wrote as "
         "1/6."},
    };
    for (const Case& c : cases) {
        const Problem problem = asProblem(c.a, c.sign, c.b);
        std::string said = explanationText(problem, analyseReply(problem, c.reply));
        // The same unwrapping, except that a plain line break is kept, because here just a piece
        // of the text is searched for.
        std::string joined;
        for (std::size_t at = 0; at < said.size(); ++at) {
            if (said.compare(at, 5, "\n    ") == 0) {
                joined += ' ';
                at += 4;
            } else {
                joined += said[at];
            }
        }
        EXPECT_NE(joined.find(c.said), std::string::npos) << joined;
    }
    // For many problems: every named mistake that makes a number other
    // than the reply as typed ends its story at the reply as typed (one
    // that makes the reply as typed may stop at what it makes).
    static const std::regex number(R"(-?\d+ \d+/\d+|-?\d+/\d+|-?\d+)");
    int told = 0;
    forManyJudgedReplies(
        [&](const Problem& problem, Q, char, Q, const Reply& reply, const ReplyAnalysis& judged) {
            // Left are the wrong replies with a named mistake whose result was typed in another
            // form, such as 10/8 typed as 1 1/4.
            if (judged.verdict != Verdict::kWrong || judged.mistake == Mistake::kNone ||
                judged.evidence.typedAsMade) {
                return;
            }
            std::string said = explanationText(problem, judged);
            said = said.substr(0, said.size() - workingText(problem).size());
            for (char& c : said) {
                c = c == '\n' ? ' ' : c;
            }
            // Numbers are gathered as written, not by value, since the point is that 2 2/4 appears
            // and not just 2 1/2. The pattern tries the mixed form first, so "2 2/4" stays in one
            // piece.
            std::set<std::string> stated;
            for (auto it = std::sregex_iterator(said.begin(), said.end(), number);
                 it != std::sregex_iterator(); ++it) {
                stated.insert(it->str());
            }
            // Spaces before the reply are dropped, as the numbers found by the pattern have none
            // in front.
            std::string typed = reply.typed;
            typed.erase(0, typed.find_first_not_of(' '));
            EXPECT_TRUE(stated.contains(typed)) << problemText(problem) << ": " << said;
            ++told;
        });
    EXPECT_GT(told, 100);
}

// The bottoms made the same and the tops left as they were: named, with its
// numbers, its sentence, its hint, its word and the skill it counts against.
TEST(ExplanationClaimsTest, TopsNotRewrittenOverTheCommonDenominatorIsNamed) {
    const Problem problem = asProblem({4, 9}, '+', {7, 2});  // 4/9 + 3 1/2 = 3 17/18
    // The whole numbers are right, 0 + 3, and 18 is the right bottom, but the tops are the old
    // ones: 4 + 1 = 5 where 8 + 9 = 17 was needed.
    const ReplyAnalysis judged = analyseReply(problem, "3 5/18");
    ASSERT_EQ(judged.mistake, Mistake::kTopsNotRewritten);
    const MistakeEvidence& e = judged.evidence;
    EXPECT_EQ(e.first, (Fraction{4, 9}));
    EXPECT_EQ(e.second, (Fraction{1, 2}));
    EXPECT_EQ(e.commonBottom, 18);
    EXPECT_EQ(e.firstOver, (Fraction{8, 18}));
    EXPECT_EQ(e.secondOver, (Fraction{9, 18}));
    EXPECT_EQ(e.tops, 5);
    EXPECT_EQ(e.wholes.result, 3);
    // The fraction alone, before the whole number joins it; the sentence below tells the two in
    // that order.
    EXPECT_EQ(e.made, (Fraction{5, 18}));
    std::string said = explanationText(problem, judged);
    said = said.substr(0, said.size() - workingText(problem).size());
    std::string joined;
    // The same unwrapping as for the full sentences above, so the text can be compared without
    // regard to where its lines break.
    for (std::size_t at = 0; at < said.size(); ++at) {
        if (said.compare(at, 5, "\n    ") == 0) {
            joined += ' ';
            at += 4;
        } else if (said[at] != '\n') {
            joined += said[at];
        }
    }
    EXPECT_EQ(joined,
              "    It looks like you wrote the fractions 4/9 and 1/2 over the same bottom number, "
              "18, but kept their tops as they were: 4 + 1 = 5, which makes 5/18, and with the "
              "whole number 3 that gives 3 5/18. A top changes with its bottom: 4/9 = 8/18 and "
              "1/2 = 9/18.");
    const auto hint = hintText(problem, judged);
    ASSERT_TRUE(hint.has_value());
    EXPECT_NE(hint->find("Hint: "), std::string::npos) << *hint;
    // The hint may use the numbers of the problem as shown or as an improper fraction. The common
    // bottom 18 and the rewritten tops 8 and 9/18 would say too much, and of these 18 and 8 would
    // be found here.
    EXPECT_EQ(strayNumbers(*hint, {4, 9, 1, 2, 3, 7}), "") << *hint;
    EXPECT_EQ(answerFormsIn(Q(4, 9), '+', Q(7, 2), *hint), "") << *hint;
    // The word and the mistake have to lead back to each other, so a new wording in one direction
    // needs the same in the other.
    EXPECT_EQ(wordOf(Mistake::kTopsNotRewritten), "tops not rewritten");
    EXPECT_EQ(mistakeNamed("tops not rewritten"), Mistake::kTopsNotRewritten);
    EXPECT_EQ(skillNamedBy(Mistake::kTopsNotRewritten, skillsOf(problem)),
              Skill::kUnlikeDenominators);
    // One bottom number kept stays the mistake it was; tops over a common
    // denominator other than the least are not named.
    EXPECT_EQ(analyseReply(asProblem({3, 4}, '+', {7, 8}), "10/8").mistake,
              Mistake::kNoCommonDenominator);
    // 36 is a common multiple of 9 and 2 but twice the least one, 18, so the same tops over it get
    // no name.
    EXPECT_EQ(analyseReply(problem, "3 5/36").mistake, Mistake::kNone);
}

}  // namespace
}  // namespace mixdrill
