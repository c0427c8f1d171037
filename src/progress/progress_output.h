#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "progress/learner_summary.h"
#include "records/record_parser.h"

namespace mixdrill {

// One row per learner, sorted by name, then one total line. The trend shows
// the latest grades, oldest first: block characters when the terminal speaks
// UTF-8, plain ASCII otherwise.
void writeSummaryTable(std::ostream& out, const LearnerSummary& summary, bool utf8);

// One learner's tests, one line each, in the order given (oldest first).
void writeLearnerTests(std::ostream& out, std::string_view name,
                       const std::vector<TestRecord>& tests, bool utf8);

// CSV (RFC 4180) with a header row, one row per test, for a spreadsheet.
void writeCsvHeader(std::ostream& out);
void writeCsvRow(std::ostream& out, const TestRecord& record);

}  // namespace mixdrill
