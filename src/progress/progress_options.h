#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mixdrill {

struct ProgressOptions {
    bool help = false;
    bool version = false;
    bool csv = false;
    std::optional<std::string> learner;
    std::vector<std::string> files;  // "-" is standard input
};

struct UsageError {
    std::string message;
};

// Reads the command line (without the program name). With no file named,
// the records log of the working directory is read.
std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args);

}  // namespace mixdrill
