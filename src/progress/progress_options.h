#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/option_loop.h"
#include "files/read_bound.h"
#include "records/local_time.h"

namespace mixdrill {

// What is written on standard output.
enum class Output { kTable, kTests, kCsv, kSkills, kJson };

struct ProgressOptions {
    bool help = false;
    bool version = false;
    Output output = Output::kTable;
    std::optional<std::string> learner;
    std::optional<LocalTime> since;                  // the first day kept
    std::optional<LocalTime> until;                  // the last day kept
    std::optional<std::string> html;                 // where the page goes
    std::optional<std::string> classList;            // the file naming the class's learners
    std::optional<std::size_t> width;                // the columns the table may take
    std::int64_t largestLog = kLargestLogByDefault;  // a larger log is not read
    std::vector<std::string> excluded;               // files left out of folders
    // Set by the run, not the command line: a test that starts after this
    // (the run's clock and a day) is set aside, since no drill gave it.
    std::optional<ClockTime> latestStart;
    std::vector<std::string> files;  // "-" is standard input
};

// Reads the command line (without the program name). With no file named,
// the records log of the working directory is read.
std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args);

// The usage summary that --help prints.
extern const char* const kProgressHelp;

}  // namespace mixdrill
