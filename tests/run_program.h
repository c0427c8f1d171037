#pragma once

#include <filesystem>
#include <string>

namespace mixdrill::testing {

struct ProgramRun {
    std::string output;
    int exitStatus = -1;  // -1 when the program did not exit normally
};

// Runs the built drill in workDir with the given bytes as its standard input
// and standard output captured (not a terminal), and waits for it to end.
ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input);

}  // namespace mixdrill::testing
