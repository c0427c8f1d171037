#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill::testing {
namespace {

pid_t startProgram(const std::filesystem::path& workDir, const std::filesystem::path& inputPath,
                   const std::filesystem::path& outputPath) {
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int in = open(inputPath.c_str(), O_RDONLY);
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
            chdir(workDir.c_str()) != 0) {
            _exit(127);
        }
        execl(MIXDRILL_BINARY, "mixdrill", static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

int waitForExit(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::vector<ProgramRun> runPrograms(const std::filesystem::path& workDir,
                                    const std::vector<std::string>& inputs) {
    // Inputs and outputs live apart from workDir, so only the drills write there.
    const TempDir streams;
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto inputPath = streams.path() / ("in" + std::to_string(i));
        std::ofstream(inputPath, std::ios::binary) << inputs[i];
        children.push_back(
            startProgram(workDir, inputPath, streams.path() / ("out" + std::to_string(i))));
    }
    std::vector<ProgramRun> runs;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int exitStatus = waitForExit(children[i]);
        runs.push_back({readFile(streams.path() / ("out" + std::to_string(i))), exitStatus});
    }
    return runs;
}

ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input) {
    return runPrograms(workDir, {input}).front();
}

}  // namespace mixdrill::testing
