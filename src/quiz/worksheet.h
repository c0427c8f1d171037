#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "problems/problem.h"
#include "problems/problem_settings.h"

namespace mixdrill {

// A numbered worksheet of `count` problems for paper, drawn from the
// settings starting at `seed` (the same problems a drill started with that
// seed asks): a line for the learner's name and the date, each problem with
// blank lines under it to work in, then after a form feed its answer key,
// headed by what the sheet was drawn from.
void writeWorksheet(std::ostream& out, int count, ProblemSettings settings, std::uint32_t seed);

// The same layout for problems chosen beforehand (a practice plan's), with
// `about` (whole lines) under the heading: whom and what they practise.
void writeWorksheetOf(std::ostream& out, const std::vector<Problem>& problems,
                      ProblemSettings settings, std::uint32_t seed, std::string_view about);

}  // namespace mixdrill
