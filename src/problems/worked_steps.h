#pragma once

#include <string>
#include <vector>

#include "problems/mixed_problem.h"

namespace mixdrill {

// The working of a problem, one short sentence a step: each number as a
// fraction, the least common denominator, both fractions over it, the sum
// or difference, the reduction, and the mixed number.
// A zero result is written 0.
std::vector<std::string> workedSteps(const MixedProblem& problem);

// Whether a difference can be worked by borrowing: its first whole number is
// the larger, and its first fraction part the smaller (or none).
bool canShowBorrow(const MixedProblem& problem);
// That working, for such a difference: the fraction parts over their least
// common denominator, the borrow (8 = 7 3/3), the wholes and fractions taken
// away apart (7 3/3 - 2/3 = 7 1/3), the reduction.
std::vector<std::string> borrowSteps(const MixedProblem& problem);

}  // namespace mixdrill
