#pragma once

#include <string>

#include "problems/mixed_problem.h"
#include "problems/reply_analysis.h"

namespace mixdrill {

// What the drill says after a wrong reply when it explains: a sentence or
// two on what went wrong, in words a ten-year-old can follow, then the
// working. Each line is indented; a blank line closes it.
std::string explanationText(const MixedProblem& problem, const ReplyAnalysis& analysis);

// How a mixed number is typed, for a reply that could not be read as one.
std::string howToTypeText();

}  // namespace mixdrill
