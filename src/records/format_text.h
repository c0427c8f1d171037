#pragma once

#include <string>

namespace mixdrill {

// printf-style formatting into a string of any length. The format is always
// one of the program's own literals; what the learner typed only ever goes
// in as an argument.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

}  // namespace mixdrill
