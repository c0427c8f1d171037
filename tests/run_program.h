#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mixdrill::testing {

struct ProgramRun {
    std::string output;
    int exitStatus = -1;  // -1 when the program did not exit normally
};

// Runs the built drill in workDir with the given bytes as its standard input
// and standard output captured (not a terminal), and waits for it to end.
ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input);

// The same for several drills at once in one folder, one input each; waits
// for all of them.
std::vector<ProgramRun> runPrograms(const std::filesystem::path& workDir,
                                    const std::vector<std::string>& inputs);

}  // namespace mixdrill::testing
