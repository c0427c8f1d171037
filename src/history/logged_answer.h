#pragma once

#include <optional>

#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// What a line of the per-problem log counts for, by the one rule of
// firstAnswerOf; none for a line that holds no first answer (a problem
// asked in review, a second try after a hint, or a reply that was not a
// number or was cut short).
std::optional<FirstAnswer> firstAnswerIn(const ProblemLine& line);

// When the line's answer was given, in the history's order: `read` is its
// order among the lines of its learner read so far.
AnswerTime answerTimeOf(const ProblemLine& line, std::uint32_t read);

}  // namespace mixdrill
