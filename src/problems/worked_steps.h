#pragma once

#include <string>
#include <vector>

#include "problems/mixed_problem.h"

namespace mixdrill {

// The working of a problem, one short sentence a step: each number as a
// fraction, the least common denominator, both fractions over it, the sum
// or difference, the reduction, and the mixed number.
std::vector<std::string> workedSteps(const MixedProblem& problem);

}  // namespace mixdrill
