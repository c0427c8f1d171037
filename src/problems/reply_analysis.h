#pragma once

#include <string_view>

#include "problems/mixed_problem.h"

namespace mixdrill {

struct ReplyAnalysis {
    Verdict verdict = Verdict::kWrong;
    Mistake mistake = Mistake::kNone;
};

// Judges a typed reply as checkReply does, and says more about a reply that
// is not right: whether it could be read as a number at all, whether its
// value is right in the wrong form (unreduced, improper, a whole number over
// 1), and which common mistake gives its value, if one does.
ReplyAnalysis analyseReply(const MixedProblem& problem, std::string_view line);

}  // namespace mixdrill
