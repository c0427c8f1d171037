#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mixdrill {

// The whole of mixdrill-progress given its command line (without the
// program name), its output streams and whether the locale speaks UTF-8.
// Reads the named logs (standard input for "-"), writes the summary, the
// learner's tests or the CSV, and yields the exit status: 0, 1 when a file
// could not be read, 2 on a usage error.
int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8);

}  // namespace mixdrill
