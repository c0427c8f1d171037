#include "progress/progress_options.h"

#include <getopt.h>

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

// getopt_long wants writable words, with the program's name first.
std::vector<char*> argvFor(std::vector<std::string>& words) {
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

std::string unknownOption(int shortOption, const char* word) {
    if (shortOption != 0) {
        return std::string("unknown option '-") + static_cast<char>(shortOption) + "'";
    }
    return "unknown option '" + std::string(word) + "'";
}

}  // namespace

std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args) {
    std::vector<std::string> words = {"mixdrill-progress"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = argvFor(words);
    const int argc = static_cast<int>(words.size());

    ProgressOptions options;
    opterr = 0;  // the messages are ours
    optind = 0;  // start afresh, as for a new command line
    for (int code = 0;
         (code = getopt_long(argc, argv.data(), ":h", kLongOptions.data(), nullptr)) != -1;) {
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
                return UsageError{
                    unknownOption(optopt, argv[static_cast<std::size_t>(optind) - 1])};
        }
    }
    for (int i = optind; i < argc; ++i) {
        options.files.emplace_back(argv[static_cast<std::size_t>(i)]);
    }
    if (options.files.empty()) {
        options.files.emplace_back("records.txt");
    }
    return options;
}

}  // namespace mixdrill
