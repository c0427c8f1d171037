#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace mixdrill::testing {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input) {
    // Each run gets its own pair of files, so several can run at once in one folder.
    static int runCount = 0;
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(++runCount);
    const auto inputPath = std::filesystem::temp_directory_path() / ("mixdrill-in-" + tag);
    const auto outputPath = std::filesystem::temp_directory_path() / ("mixdrill-out-" + tag);
    std::ofstream(inputPath, std::ios::binary) << input;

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
    int status = 0;
    waitpid(child, &status, 0);

    ProgramRun run;
    run.output = readFile(outputPath);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(inputPath);
    std::filesystem::remove(outputPath);
    return run;
}

}  // namespace mixdrill::testing
