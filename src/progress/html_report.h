#pragma once

#include <ostream>

#include "progress/learner_summary.h"

namespace mixdrill {

// The summary as one self-contained web page: no scripts, no files or
// addresses to fetch. The class table, then for each learner a chart of the
// grade and one of the timed score over their latest tests, and bars for
// skill accuracy when a per-problem log was read.
void writeHtmlReport(std::ostream& out, const LearnerSummary& summary);

}  // namespace mixdrill
