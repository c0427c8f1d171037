#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "records/test_record.h"

namespace mixdrill {

// Prints the end-of-test report and appends the same test's record to the
// records log at recordsPath. A log that cannot be written changes nothing
// on the screen; yields whether the record was written, and sets `why` (if
// given) when it was not.
// `afterGrade` (a whole line, if any) is shown after the grade, on the
// screen only.
bool reportTest(std::ostream& out, const std::filesystem::path& recordsPath,
                const TestRecord& result, std::string* why = nullptr,
                std::string_view afterGrade = {});

}  // namespace mixdrill
