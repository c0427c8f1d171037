#pragma once

#include <filesystem>
#include <ostream>

#include "records/test_record.h"

namespace mixdrill {

// Prints the end-of-test report and appends the same test's record to the
// records log at recordsPath. A log that cannot be written changes nothing
// on the screen; yields whether the record was written, and sets `why` (if
// given) when it was not.
bool reportTest(std::ostream& out, const std::filesystem::path& recordsPath,
                const TestRecord& result, std::string* why = nullptr);

}  // namespace mixdrill
