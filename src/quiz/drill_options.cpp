#include "quiz/drill_options.h"

#include <getopt.h>

#include <array>

#include "console/command_line.h"

namespace mixdrill {
namespace {

enum OptionCode : int { kHelp = 'h', kVersion = 'V' };

constexpr std::array<option, 3> kLongOptions = {{
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
}};

}  // namespace

const char* const kDrillHelp =
    "Usage: mixdrill [OPTION]...\n"
    "A drill in adding and subtracting fractions written as mixed numbers.\n"
    "Asks for a name, then gives timed tests of ten problems; each test's record\n"
    "is appended to records.txt in the working directory.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "With no options the drill runs as it always has.\n";

std::variant<DrillOptions, DrillUsageError> parseDrillOptions(
    const std::vector<std::string>& args) {
    CommandLine line("mixdrill", args);
    DrillOptions options;
    CommandLine::startParsing();
    for (int code = 0; (code = getopt_long(line.argc(), line.argv(), ":hV", kLongOptions.data(),
                                           nullptr)) != -1;) {
        switch (code) {
            case kHelp:
                options.help = true;
                break;
            case kVersion:
                options.version = true;
                break;
            default:
                return DrillUsageError{line.unknownOption()};
        }
    }
    if (const auto operands = line.operands(); !operands.empty()) {
        return DrillUsageError{"unexpected argument '" + operands.front() + "'"};
    }
    return options;
}

}  // namespace mixdrill
