#pragma once

#include <ostream>

#include "records/test_record.h"

namespace mixdrill {

// CSV (RFC 4180) with a header row, one row per test, for a spreadsheet.
// Whichever separator the spreadsheet splits on (comma, semicolon or tab),
// no name is run as a formula.
void writeCsvHeader(std::ostream& out);
void writeCsvRow(std::ostream& out, const TestRecord& record);

}  // namespace mixdrill
