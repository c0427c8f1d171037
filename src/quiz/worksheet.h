#pragma once

#include <cstdint>
#include <ostream>

#include "problems/problem_settings.h"

namespace mixdrill {

// A numbered worksheet of `count` problems for paper, drawn from the
// settings starting at `seed` (the same problems a drill started with that
// seed asks), then its answer key.
void writeWorksheet(std::ostream& out, int count, ProblemSettings settings, std::uint32_t seed);

}  // namespace mixdrill
