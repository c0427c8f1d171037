#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "progress/learner_summary.h"
#include "records/record_parser.h"

namespace mixdrill {

// One row per learner with tests, sorted by name, then one total line. The
// trend shows the latest grades, oldest first: block characters when the
// terminal speaks UTF-8, plain ASCII otherwise. The weakest skill is shown
// when a per-problem log was read. Columns give way until the table fits in
// `width` columns (0: no limit).
void writeSummaryTable(std::ostream& out, const LearnerSummary& summary, bool utf8,
                       std::size_t width);

// One learner's tests, one line each, in the order given (oldest first).
void writeLearnerTests(std::ostream& out, std::string_view name,
                       const std::vector<TestRecord>& tests, bool utf8);

}  // namespace mixdrill
