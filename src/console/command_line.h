#pragma once

#include <string>
#include <vector>

namespace mixdrill {

// A command line in the form getopt_long reads: writable words, the
// program's name first. Each program keeps its own options; this holds
// what they share.
class CommandLine {
public:
    CommandLine(std::string program, const std::vector<std::string>& args);

    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return argv_.data(); }
    // The words left once getopt_long has returned -1 (operands, after any
    // "--").
    std::vector<std::string> operands() const;

    // Readies getopt_long for this command line, its own messages off.
    static void startParsing();
    // What getopt_long has just refused ('?'), as a message.
    std::string unknownOption() const;
    // The word getopt_long has just read (with ':', the option that lacks
    // its value).
    std::string lastWord() const;

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

}  // namespace mixdrill
