#pragma once

#include <string>
#include <variant>
#include <vector>

namespace mixdrill {

// What the drill's command line asks for. With no arguments: the plain
// drill, exactly as ever.
struct DrillOptions {
    bool help = false;
    bool version = false;
};

struct DrillUsageError {
    std::string message;
};

// Reads the command line (without the program name), GNU style: long
// options, their unambiguous abbreviations, and "--".
std::variant<DrillOptions, DrillUsageError> parseDrillOptions(const std::vector<std::string>& args);

// The usage summary that --help prints.
extern const char* const kDrillHelp;

}  // namespace mixdrill
