#include "console/command_line.h"

#include <getopt.h>

namespace mixdrill {

CommandLine::CommandLine(std::string program, const std::vector<std::string>& args) {
    words_.reserve(args.size() + 1);
    words_.push_back(std::move(program));
    words_.insert(words_.end(), args.begin(), args.end());
    for (std::string& word : words_) {
        argv_.push_back(word.data());
    }
    argv_.push_back(nullptr);
}

std::vector<std::string> CommandLine::operands() const {
    // getopt_long moves the operands to the end, in their order.
    std::vector<std::string> operands;
    for (int i = optind; i < argc(); ++i) {
        operands.emplace_back(argv_[static_cast<std::size_t>(i)]);
    }
    return operands;
}

void CommandLine::startParsing() {
    opterr = 0;
    optind = 0;  // 0, not 1: glibc then starts afresh
}

std::string CommandLine::lastWord() const {
    return optind > 0 && optind <= argc() ? argv_[static_cast<std::size_t>(optind) - 1] : "";
}

std::string CommandLine::unknownOption() const {
    // A long option was read whole, and stands just before optind.
    const std::string word = lastWord();
    if (word.starts_with("--") || optopt == 0) {
        return "unknown option '" + word + "'";
    }
    return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
}

}  // namespace mixdrill
