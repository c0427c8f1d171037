#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill::testing {
namespace {

struct Command {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
};

// The files a run reads and writes, apart from its working directory, so
// that only the program under test writes there.
struct Streams {
    std::filesystem::path input, output, errors;
};

[[noreturn]] void execInChild(const Command& command, const std::filesystem::path& workDir,
                              const Streams& streams) {
    const int in = open(streams.input.c_str(), O_RDONLY);
    const int out = open(streams.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(streams.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, STDIN_FILENO) < 0 ||
        dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
        chdir(workDir.c_str()) != 0) {
        _exit(127);
    }
    for (const std::string& setting : command.environment) {
        putenv(const_cast<char*>(setting.c_str()));
    }
    std::vector<char*> argv;
    for (const std::string& arg : command.argv) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int waitForExit(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<ProgramRun> runAll(const std::vector<Command>& commands,
                               const std::filesystem::path& workDir,
                               const std::vector<std::string>& inputs) {
    const TempDir scratch;
    std::vector<Streams> streams;
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string n = std::to_string(i);
        streams.push_back({scratch.path() / ("in" + n), scratch.path() / ("out" + n),
                           scratch.path() / ("err" + n)});
        std::ofstream(streams.back().input, std::ios::binary) << inputs[i];
        const pid_t child = fork();
        if (child < 0) {
            throw std::runtime_error("fork failed");
        }
        if (child == 0) {
            execInChild(commands[i], workDir, streams.back());
        }
        children.push_back(child);
    }
    std::vector<ProgramRun> runs;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int exitStatus = waitForExit(children[i]);
        runs.push_back({readFile(streams[i].output), readFile(streams[i].errors), exitStatus});
    }
    return runs;
}

}  // namespace

ProgramRun runCommand(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                      const std::string& input, const std::vector<std::string>& environment) {
    return runAll({{argv, environment}}, workDir, {input}).front();
}

std::vector<ProgramRun> runPrograms(const std::filesystem::path& workDir,
                                    const std::vector<std::string>& inputs) {
    const std::vector<Command> drills(inputs.size(), Command{{MIXDRILL_BINARY}, {}});
    return runAll(drills, workDir, inputs);
}

ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input) {
    return runPrograms(workDir, {input}).front();
}

}  // namespace mixdrill::testing
