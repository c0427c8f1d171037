#pragma once

namespace mixdrill {

// The number of problems in one test.
inline constexpr int ProblemCount = 10;
// The most problems a test may have (mixdrill --problems).
inline constexpr int kMostProblemsInATest = 100;

}  // namespace mixdrill
