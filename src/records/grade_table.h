#pragma once

#include <cstdint>
#include <string_view>

namespace mixdrill {

// The percentage grade's letter: the first row of the grade table whose
// bound the grade reaches, "A+" at 98 down to "F" below 60. The text is
// static.
std::string_view gradeLetter(int grade);

// The mean of `count` grades that add up to `sum`, rounded half up to a
// whole percentage; 0 when there are none.
int meanGrade(std::int64_t sum, std::int64_t count);

}  // namespace mixdrill
