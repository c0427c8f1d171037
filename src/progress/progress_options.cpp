#include "progress/progress_options.h"

#include <getopt.h>

#include "console/command_line.h"

namespace mixdrill {
namespace {

enum OptionCode : int { kCsv = 'c', kHelp = 'h', kLearner = 'l', kVersion = 'v' };

constexpr std::array<option, 5> kLongOptions = {{
    {"csv", no_argument, nullptr, kCsv},
    {"help", no_argument, nullptr, kHelp},
    {"learner", required_argument, nullptr, kLearner},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
}};

}  // namespace

std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args) {
    CommandLine line("mixdrill-progress", args);
    ProgressOptions options;
    CommandLine::startParsing();
    for (int code = 0; (code = getopt_long(line.argc(), line.argv(), ":h", kLongOptions.data(),
                                           nullptr)) != -1;) {
        switch (code) {
            case kCsv:
                options.csv = true;
                break;
            case kHelp:
                options.help = true;
                break;
            case kLearner:
                options.learner = optarg;
                break;
            case kVersion:
                options.version = true;
                break;
            case ':':
                return UsageError{"option '--learner' needs a name"};
            default:
                return UsageError{line.unknownOption()};
        }
    }
    options.files = line.operands();
    if (options.files.empty()) {
        options.files.emplace_back("records.txt");
    }
    return options;
}

}  // namespace mixdrill
