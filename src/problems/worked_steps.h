#pragma once

#include <string>
#include <vector>

#include "problems/mixed_problem.h"

namespace mixdrill {

// The working of a problem, one short sentence a step: each number as a
// fraction, the least common denominator, both fractions over it, the sum
// or difference, the reduction, and the mixed number.
std::vector<std::string> workedSteps(const MixedProblem& problem);

// What a problem exercises, as tags: "like denominators" or "unlike
// denominators", "regrouping" (a difference whose fraction parts need a
// whole borrowed), "negative result", "whole-number operand",
// "whole-number result".
std::vector<std::string> skillTags(const MixedProblem& problem);

}  // namespace mixdrill
