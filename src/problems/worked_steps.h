#pragma once

#include <string>
#include <vector>

#include "problems/problem.h"

namespace mixdrill {

// The working of a problem, one short sentence a step: each number as a
// fraction, the least common denominator, both fractions over it, the sum
// or difference, the reduction, and the mixed number.
// A zero result is written 0. Two whole numbers are worked as whole numbers.
std::vector<std::string> workedSteps(const Problem& problem);

// The working of a difference that canShowBorrow allows: the fraction parts over their least
// common denominator, the borrow (8 = 7 3/3), the wholes and fractions taken
// away apart (7 3/3 - 2/3 = 7 1/3), the reduction.
std::vector<std::string> borrowSteps(const Problem& problem);

}  // namespace mixdrill
