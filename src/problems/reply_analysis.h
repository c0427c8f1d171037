#pragma once

#include <string_view>

#include "problems/mixed_problem.h"

namespace mixdrill {

enum class Verdict { kRight, kRightValueWrongForm, kWrong, kNotANumber };

// The common mistakes a wrong reply can be told apart by, from its value.
enum class Mistake {
    kNone,
    kPartsSeparately,      // numerators and denominators added or subtracted apart
    kWholePartsOnly,       // the fraction parts left out
    kNoCommonDenominator,  // numerators combined over a denominator left as it was
    kNoRegrouping,         // the smaller fraction part taken from the larger
    kWrongSign,            // the right size with the wrong sign
};

struct ReplyAnalysis {
    Verdict verdict = Verdict::kWrong;
    Mistake mistake = Mistake::kNone;
};

// Judges a typed reply as checkReply does, and says more about a reply that
// is not right: whether it could be read as a number at all, whether its
// value is right in the wrong form (unreduced, improper, a whole number over
// 1), and which common mistake gives its value, if one does.
ReplyAnalysis analyseReply(const MixedProblem& problem, std::string_view line);

// "right", "right value wrong form", "wrong", "not a number".
std::string_view verdictText(Verdict verdict);
// "parts added or subtracted separately", "whole parts only", ..., or ""
// for none.
std::string_view mistakeText(Mistake mistake);

}  // namespace mixdrill
