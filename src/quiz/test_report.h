#pragma once

#include <filesystem>
#include <ostream>

#include "quiz/test_result.h"

namespace mixdrill {

// Prints the end-of-test report and, as it goes, appends the same test's
// record to the records file at recordsPath.
void reportTest(std::ostream& out, const std::filesystem::path& recordsPath,
                const TestResult& result);

}  // namespace mixdrill
