#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "quiz/clock.h"

namespace mixdrill {

// The whole of mixdrill given its command line (without the program name),
// its console and its clock: answers --help and --version, refuses a bad
// command line with status 2 before any dialogue, and otherwise runs the
// drill, logging to records.txt in the working directory.
int runDrill(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, Clock& clock);

}  // namespace mixdrill
