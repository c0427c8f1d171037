#pragma once

#include <optional>
#include <string>
#include <vector>

#include "problems/working.h"

namespace mixdrill {

// The working's steps, one short sentence each, in the drill's words:
//   kWholeNumbers  the sum or difference alone;
//   kFractions     each number as a fraction, the least common denominator
//                  and both fractions over it, the sum or difference, the
//                  reduction and the mixed number (a zero result is 0);
//   kBorrow        the fraction parts over their least common denominator,
//                  the borrow (8 = 7 3/3), the wholes and fractions taken
//                  away apart (7 3/3 - 2/3 = 7 1/3), the reduction.
std::vector<std::string> workedSteps(const Working& working);

// The step of the working that readies the numbers without working out the
// sum or difference, so that it never gives the answer: the fractions over
// their least common denominator (kFractions; each number as a fraction
// when both have one denominator already), or the borrow (kBorrow). None
// for whole numbers, whose one step is the answer.
std::optional<std::string> readyingStep(const Working& working);

}  // namespace mixdrill
