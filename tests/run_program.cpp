/*
 * Runs commands as child processes and gathers each one's output, errors and exit status. The
 * public functions all end in runAll, which starts every child before it waits for the first, so
 * several programs really do overlap in one folder. Standard input, output and errors go through
 * numbered files in a scratch folder, so no child can block on a full pipe while another is being
 * waited for. Each child gets its own ProgramEnvironment, built in the parent before the fork.
 */
#include "run_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <list>
#include <stdexcept>
#include <string_view>

#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill::testing {
namespace {

// What a program under test may take from the test's own environment:
// where commands are and how the build runs, never what the programs read.
constexpr std::array<std::string_view, 5> kKeptFromTest = {
    "PATH", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

// The name of a NAME=VALUE setting, or of a NAME alone.
std::string_view nameOf(std::string_view setting) {
    return setting.substr(0, setting.find('='));
}

// Sets (NAME=VALUE) or unsets (NAME) one variable among `entries`.
void apply(std::vector<std::string>& entries, const std::string& setting) {
    const std::string_view name = nameOf(setting);
    // Dropping the old entry first keeps each name at most once: over TZ=UTC0, "TZ=CET" replaces
    // it, "TZ" removes it, and "TZ=" leaves it set but empty.
    std::erase_if(entries, [name](const std::string& entry) { return nameOf(entry) == name; });
    if (setting.find('=') != std::string::npos) {
        entries.push_back(setting);
    }
}

struct Command {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
};

// The files a run reads and writes, apart from its working directory, so
// that only the program under test writes there.
struct Streams {
    std::filesystem::path input, output, errors;
};

// Runs only in the forked child and never returns. Status 127 stands for a failed set-up as well
// as a failed execve.
[[noreturn]] void execInChild(char* const* argv, const ProgramEnvironment& environment,
                              const std::filesystem::path& workDir, const Streams& streams) {
    const int in = open(streams.input.c_str(), O_RDONLY);
    const int out = open(streams.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(streams.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, STDIN_FILENO) < 0 ||
        dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
        chdir(workDir.c_str()) != 0) {
        // _exit, not exit, so that the child neither runs the test's exit handlers nor flushes its
        // copy of the test's buffered output.
        _exit(127);
    }
    // execve does not search PATH, and after the chdir a relative argv[0] is looked up from
    // workDir.
    execve(argv[0], argv, environment.entries());
    _exit(127);
}

// An exit with 3 gives 3; an end by a signal, or a failed wait, gives -1.
int waitForExit(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Needs an input for each command; the runs come back in the order of the commands.
std::vector<ProgramRun> runAll(const std::vector<Command>& commands,
                               const std::filesystem::path& workDir,
                               const std::vector<std::string>& inputs) {
    const TempDir scratch;
    std::vector<Streams> streams;
    std::list<ProgramEnvironment> environments;  // kept until every child has ended
    std::vector<pid_t> children;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string n = std::to_string(i);
        streams.push_back({scratch.path() / ("in" + n), scratch.path() / ("out" + n),
                           scratch.path() / ("err" + n)});
        // The temporary stream closes at the end of this statement, so the whole input is on disk
        // before the child opens it.
        std::ofstream(streams.back().input, std::ios::binary) << inputs[i];
        // Made before the fork, so that the child only opens files and execs.
        const ProgramEnvironment& environment = environments.emplace_back(commands[i].environment);
        std::vector<char*> argv;
        for (const std::string& arg : commands[i].argv) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            throw std::runtime_error("fork failed");
        }
        if (child == 0) {
            execInChild(argv.data(), environment, workDir, streams.back());
        }
        children.push_back(child);
    }
    std::vector<ProgramRun> runs;
    // Output is read only once its child has ended, so it is complete.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int exitStatus = waitForExit(children[i]);
        runs.push_back({readFile(streams[i].output), readFile(streams[i].errors), exitStatus});
    }
    return runs;
}

}  // namespace

ProgramEnvironment::ProgramEnvironment(const std::vector<std::string>& settings) {
    for (const std::string_view name : kKeptFromTest) {
        if (const char* value = std::getenv(std::string(name).c_str())) {
            entries_.push_back(std::string(name) + "=" + value);
        }
    }
    for (const std::string& setting :
         {"HOME=" + home_.path().string(), std::string("MIXDRILL_CONFIG="),
          std::string("LC_ALL=C.UTF-8"), std::string("TZ=UTC0")}) {
        apply(entries_, setting);
    }
    // Applied last, so a caller can replace or unset even HOME.
    for (const std::string& setting : settings) {
        apply(entries_, setting);
    }
    // Pointers are taken only when entries_ is final, since adding or erasing an entry could move
    // the strings they point into.
    for (std::string& entry : entries_) {
        pointers_.push_back(entry.data());
    }
    pointers_.push_back(nullptr);
}

ProgramRun runCommand(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                      const std::string& input, const std::vector<std::string>& environment) {
    return runAll({{argv, environment}}, workDir, {input}).front();
}

std::vector<ProgramRun> runPrograms(const std::filesystem::path& workDir,
                                    const std::vector<std::string>& inputs) {
    // No inputs means no commands, and so an empty result.
    const std::vector<Command> drills(inputs.size(), Command{{MIXDRILL_BINARY}, {}});
    return runAll(drills, workDir, inputs);
}

ProgramRun runProgram(const std::filesystem::path& workDir, const std::string& input) {
    return runPrograms(workDir, {input}).front();
}

}  // namespace mixdrill::testing
