#include "progress/progress_options.h"

#include <string_view>

namespace mixdrill {

std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args) {
    constexpr std::string_view kLearnerEquals = "--learner=";
    ProgressOptions options;
    bool onlyFilesFollow = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFilesFollow || arg == "-" || !arg.starts_with('-')) {
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFilesFollow = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--csv") {
            options.csv = true;
        } else if (arg == "--learner") {
            if (i + 1 == args.size()) {
                return UsageError{"option '--learner' needs a name"};
            }
            options.learner = args[++i];
        } else if (arg.starts_with(kLearnerEquals)) {
            options.learner = arg.substr(kLearnerEquals.size());
        } else {
            return UsageError{"unknown option '" + arg + "'"};
        }
    }
    if (options.files.empty()) {
        options.files.emplace_back("records.txt");
    }
    return options;
}

}  // namespace mixdrill
