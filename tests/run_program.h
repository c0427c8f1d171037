#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mixdrill::testing {

struct ProgramRun {
    std::string output;
    std::string errors;
    int exitStatus = -1;  // -1 when the program did not exit normally
};

// Runs a command (argv[0] is the program's path) in workDir with the given
// bytes as its standard input and its output captured (not a terminal), and
// waits for it to end. `environment` holds NAME=VALUE settings to add.
ProgramRun runCommand(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                      const std::string& input, const std::vector<std::string>& environment = {});

// Runs the built drill, with no arguments.
ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input);

// The same for several drills at once in one folder, one input each; waits
// for all of them.
std::vector<ProgramRun> runPrograms(const std::filesystem::path& workDir,
                                    const std::vector<std::string>& inputs);

}  // namespace mixdrill::testing
