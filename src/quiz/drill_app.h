#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "quiz/clock.h"

namespace mixdrill {

// The whole of mixdrill given its command line (without the program name),
// its console, its clock, the configuration files to read (earliest first)
// and the account's login name, for "%u" in them (none when the account has
// none), and whether the locale's characters are UTF-8 (for --pictures'
// block characters) and the terminal's width (0 when unknown): answers --help and
// --version, refuses a bad command line or a bad configuration with status 2
// before any dialogue, and otherwise runs the drill, logging to records.txt
// in the working directory.
int runDrill(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err, Clock& clock, const std::vector<ConfigFile>& configFiles = {},
             const LoginNameSource& loginName = {}, bool utf8Terminal = false,
             std::size_t terminalColumns = 0);

}  // namespace mixdrill
