#pragma once

#include <string>

namespace mixdrill {

// A sentence as the drill shows it when it teaches: lines of at most 72
// columns after a four-space indent, broken between words, a whole number
// and the fraction after it ("7 1/3") kept on one line.
std::string indented(const std::string& sentence);

}  // namespace mixdrill
