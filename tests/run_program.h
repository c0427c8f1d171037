#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace mixdrill::testing {

// The environment a program under test runs in, the same whatever the
// test's own: no configuration file (MIXDRILL_CONFIG empty, so neither the
// system's nor a user's is read), HOME an empty folder of its own with no
// XDG_CONFIG_HOME, UTF-8 characters (LC_ALL=C.UTF-8), UTC, and the clock's
// time (no SOURCE_DATE_EPOCH). Only PATH, LD_LIBRARY_PATH and the
// sanitizers' settings come from the test's environment. scripts/program-env
// gives the same to the scripts.
class ProgramEnvironment {
public:
    // `settings` are applied over that, in order: NAME=VALUE sets NAME, and
    // NAME alone unsets it.
    explicit ProgramEnvironment(const std::vector<std::string>& settings = {});

    // For execve: NAME=VALUE strings, then a null pointer.
    char* const* entries() const { return pointers_.data(); }

private:
    TempDir home_;
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

struct ProgramRun {
    std::string output;
    std::string errors;
    int exitStatus = -1;  // -1 when the program did not exit normally
};

// Runs a command (argv[0] is the program's path) in workDir with the given
// bytes as its standard input and its output captured (not a terminal), in a
// ProgramEnvironment with the given settings, and waits for it to end.
ProgramRun runCommand(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                      const std::string& input, const std::vector<std::string>& environment = {});

// Runs the built drill, with no arguments.
ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input);

// The same for several drills at once in one folder, one input each; waits
// for all of them.
std::vector<ProgramRun> runPrograms(const std::filesystem::path& workDir,
                                    const std::vector<std::string>& inputs);

}  // namespace mixdrill::testing
