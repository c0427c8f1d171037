#pragma once

#include <optional>

#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// The first answer a line of the per-problem log holds, for the mastery
// model; none for a line that holds none: a problem asked in review, a
// second try after a hint, or a reply that was not a number or was cut
// short.
std::optional<FirstAnswer> firstAnswerIn(const ProblemLine& line);

}  // namespace mixdrill
