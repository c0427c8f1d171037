#pragma once

#include <functional>

#include "progress/log_lines.h"
#include "progress/record_parser.h"

namespace mixdrill {

// Reads a whole log, handing each whole record to onRecord in order, and
// ends the parser's reading. Takes a record at a time where it can and a line
// at a time where it must (at block boundaries, and around broken records).
void readRecords(LogLines& lines, RecordParser& parser,
                 const std::function<void(const TestRecord&)>& onRecord);

}  // namespace mixdrill
