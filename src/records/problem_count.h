#pragma once

namespace mixdrill {

// The number of problems in one test.
inline constexpr int ProblemCount = 10;

}  // namespace mixdrill
