#pragma once

#include <ostream>

#include "progress/learner_summary.h"

namespace mixdrill {

// The page's list of those on the class list who never practised, when a
// class list was given: nothing of theirs is in the logs, so no other
// part of the page can show them.
void writeNotStartedSection(std::ostream& out, const LearnerSummary& summary);

}  // namespace mixdrill
