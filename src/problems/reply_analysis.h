#pragma once

#include <string_view>

#include "problems/mixed_problem.h"

namespace mixdrill {

struct ReplyAnalysis {
    Verdict verdict = Verdict::kWrong;
    Mistake mistake = Mistake::kNone;
    // kPartsSeparately: done to the fraction parts alone, with the whole
    // numbers apart, rather than to both numbers written as fractions.
    bool onFractionParts = false;
    // kNoCommonDenominator: the denominator the reply kept.
    std::int32_t keptDenominator = 0;
};

// Judges a typed reply as checkReply does, and says more about a reply that
// is not right: whether it could be read as a number at all, whether its
// value is right in the wrong form (unreduced, improper, a whole number over
// 1), and which common mistake gives its value, if one does. A mistake is
// named only where what it says holds for the problem: whole numbers left
// on their own need a whole number, a borrow needs a whole to borrow from,
// tops and bottoms taken on their own need a bottom above zero.
ReplyAnalysis analyseReply(const MixedProblem& problem, std::string_view line);

// Whether the value of a decimal typed as the line is the problem's answer.
bool isDecimalOfAnswer(const MixedProblem& problem, std::string_view line);

}  // namespace mixdrill
