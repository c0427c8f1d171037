#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mixdrill {

// printf-style formatting into a string of any length. The format is always
// one of the program's own literals; what the learner typed only ever goes
// in as an argument.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

// "1 learner", "2 learners".
std::string countText(std::size_t count, std::string_view noun);

}  // namespace mixdrill
