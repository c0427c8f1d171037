#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "read_file.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::runCommand;
using testing::runProgram;
using testing::runPrograms;
using testing::TempDir;

constexpr const char* kOperandsLine = "Operands = 1-10 / 1-10, reduced and displayed as mixed #s";
const std::string kSeparator = "-------- mixdrill.exe freeware from www.quillmont.example---------";

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Checks that records hold whole records, one after another, each of them
// a well-formed ten lines; yields the learner names in order.
std::vector<std::string> recordNames(const std::string& records) {
    const std::vector<std::string> lines = linesOf(records);
    EXPECT_EQ(lines.size() % 10, 0U);
    const std::vector<std::string> starts = {kSeparator,
                                             "Test results for ",
                                             "Ending time:    ",
                                             "Starting time:  ",
                                             "Elapsed time:   ",
                                             "10 problems, add/subtract mixed numbers",
                                             "Problems are mixed numbers, lowest terms",
                                             kOperandsLine,
                                             "Results: ",
                                             "Time/performance rating: "};
    std::vector<std::string> names;
    for (std::size_t i = 0; i + 10 <= lines.size(); i += 10) {
        for (std::size_t k = 0; k < 10; ++k) {
            EXPECT_TRUE(lines[i + k].starts_with(starts[k])) << "line " << i + k + 1;
        }
        names.push_back(lines[i + 1].substr(17, lines[i + 1].size() - 18));
    }
    return names;
}

TEST(ProgramTest, PlaysATestThroughAPipe) {
    TempDir dir;
    const auto run = runProgram(dir.path(), "Pat\n" + repeat("1\n", 10) + "n\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(
        run.output.starts_with("Quillmont Software -- add/subtract mixed numbers(ez)\n\n"
                               "mixdrill.exe -- free Quillmont software\n"
                               "Dedicated to Venmora\n\n"
                               "What is your name? Starting time:  "))
        << run.output;

    // Ten problem lines in order, each starting its own line and answered.
    std::size_t searchFrom = 0;
    for (int number = 1; number <= 10; ++number) {
        const std::string label = (number < 10 ? "\n " : "\n") + std::to_string(number) + ".   ";
        const std::size_t at = run.output.find(label, searchFrom);
        ASSERT_NE(at, std::string::npos) << label;
        const std::size_t lineEnd = run.output.find('\n', at + 1);
        const std::string line = run.output.substr(at + 1, lineEnd - at - 1);
        EXPECT_TRUE(line.find(" =   That is right, Pat!  Now you have ") != std::string::npos ||
                    line.find(" =   Sorry ... the correct answer is   ") != std::string::npos)
            << line;
        searchFrom = lineEnd;
    }
    EXPECT_EQ(run.output.find("11.   "), std::string::npos);
    EXPECT_NE(run.output.find("\n" + kSeparator + "\nTest results for Pat:\n"), std::string::npos);
    EXPECT_TRUE(run.output.ends_with("\nDo you want to go again? (y or n) "));

    // The first test creates the records file with one record.
    EXPECT_EQ(recordNames(readFile(dir.path() / "records.txt")), std::vector<std::string>{"Pat"});
}

TEST(ProgramTest, EndsWithStatusZeroWhenInputRunsOut) {
    for (const std::string input : {"", "Pat\n", "Pat\n1\n1\n"}) {
        TempDir dir;
        const auto run = runProgram(dir.path(), input);
        EXPECT_EQ(run.exitStatus, 0) << '"' << input << '"';
        EXPECT_TRUE(run.output.ends_with("\n")) << '"' << input << '"';
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "records.txt"));
    }
}

TEST(ProgramTest, DrillsSharingAFolderNeverInterleaveRecords) {
    constexpr int kDrills = 4;
    constexpr int kTestsEach = 40;
    TempDir dir;
    std::vector<std::string> inputs;
    inputs.reserve(kDrills);
    for (int drill = 0; drill < kDrills; ++drill) {
        inputs.push_back("Drill " + std::to_string(drill) + "\n" +
                         repeat(repeat("1\n", 10) + "y\n", kTestsEach - 1) + repeat("1\n", 10) +
                         "n\n");
    }
    for (const auto& run : runPrograms(dir.path(), inputs)) {
        EXPECT_EQ(run.exitStatus, 0);
    }
    const std::vector<std::string> names = recordNames(readFile(dir.path() / "records.txt"));
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kDrills * kTestsEach));
    for (int drill = 0; drill < kDrills; ++drill) {
        EXPECT_EQ(std::count(names.begin(), names.end(), "Drill " + std::to_string(drill)),
                  kTestsEach);
    }
}

TEST(ProgramTest, AFileSizeLimitCostsOnlyTheRecordsThatDoNotFit) {
    // Two records fit in 1024 bytes; the third and fourth do not. A log
    // already past the limit takes none, and its drill must not be killed.
    const std::string fourTests =
        "Pat\n" + repeat(repeat("1\n", 10) + "y\n", 3) + repeat("1\n", 10) + "n\n";
    struct Case {
        std::string before;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {"Pat", "Pat"}},
        {std::string(1100, '.') + "\n", {}},
    };
    for (const auto& [before, names] : cases) {
        TempDir dir;
        std::ofstream(dir.path() / "records.txt", std::ios::binary) << before;
        // Only the drill has the limit; its dialogue goes through a pipe.
        const auto run = runCommand(
            {"/bin/bash", "-c", "(ulimit -f 1 && exec \"$0\") | cat; exit ${PIPESTATUS[0]}",
             MIXDRILL_BINARY},
            dir.path(), fourTests);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(run.output.ends_with("Do you want to go again? (y or n) ")) << run.output;
        const std::string records = readFile(dir.path() / "records.txt");
        ASSERT_TRUE(records.starts_with(before));
        EXPECT_EQ(recordNames(records.substr(before.size())), names);
        EXPECT_TRUE(records.ends_with("\n"));
    }
}

TEST(ProgramTest, AFifoNamedLikeTheLogIsPassedOver) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() / "records.txt").c_str(), 0600), 0);
    const auto run = runCommand({"/usr/bin/timeout", "20", MIXDRILL_BINARY}, dir.path(),
                                "Pat\n" + repeat("1\n", 10) + "n\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.output.find("Timed performance score is "), std::string::npos);
}

// Two logs in one file would each be broken for its reader; a log written
// into the configuration would break every later drill.
TEST(ProgramTest, WritesEachLogToAFileOfItsOwn) {
    TempDir dir;
    std::ofstream(dir.path() / "drill.conf") << "explain\n";
    std::filesystem::create_symlink("same.txt", dir.path() / "link.txt");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--records", "same.txt", "--log", "same.txt"},
         "--log same.txt: that is the records log (same.txt); give each log a file of its own"},
        {{"--records", "same.txt", "--log", "link.txt"},
         "--log link.txt: that is the records log (same.txt); give each log a file of its own"},
        {{"--log", "./records.txt"},
         "--log ./records.txt: that is the records log (records.txt); give each log a file of its "
         "own"},
        {{"--records", "drill.conf"},
         "--records drill.conf: that is a configuration file; a log needs a file of its own"},
        {{"--log", "drill.conf"},
         "--log drill.conf: that is a configuration file; a log needs a file of its own"},
    };
    for (const auto& [args, error] : cases) {
        std::vector<std::string> argv{MIXDRILL_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = runCommand(argv, dir.path(), "Pat\n" + repeat("1\n", 10) + "n\n",
                                    {"MIXDRILL_CONFIG=drill.conf"});
        EXPECT_EQ(run.exitStatus, 2) << error;
        EXPECT_EQ(run.errors, "mixdrill: " + error + "\n");
        EXPECT_EQ(run.output, "") << error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "same.txt"));
    EXPECT_EQ(readFile(dir.path() / "drill.conf"), "explain\n");
}

// Settings that give only two skills leave the other six out of practice:
// the line saying so fits the 80 columns of a terminal whose width is not
// known, as every other line does.
TEST(ProgramTest, PracticeOnNarrowSettingsFitsEightyColumns) {
    TempDir dir;
    const auto run = runCommand(
        {MIXDRILL_BINARY, "--practice", "--log", "answers.jsonl", "--range", "7-7", "--seed", "1"},
        dir.path(), "Tess\n" + repeat("2\n", 10) + "n\n");
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_NE(run.output.find("Left out of practice: "), std::string::npos) << run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80U) << line;
    }
}

// A device is no file that logs go into: both logs named /dev/null are
// each passed over with their warning, as one alone is, and the drill plays.
TEST(ProgramTest, BothLogsOnADeviceAreEachPassedOverAndTheDrillPlays) {
    TempDir dir;
    const auto run = runCommand(
        {MIXDRILL_BINARY, "--records", "/dev/null", "--log", "/dev/null", "--problems", "1"},
        dir.path(), "Pat\n1\nn\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors,
              "mixdrill: /dev/null: cannot write: not a regular file\n"
              "mixdrill: /dev/null: cannot write the record: not a regular file\n");
    EXPECT_NE(run.output.find("Timed performance score is "), std::string::npos);
}

// As setpriv, su without "-" and some services leave it: HOME points at a
// folder the account may not enter. The user's configuration is said to be
// passed over, once, and the drill plays as without it.
TEST(ProgramTest, AConfigurationItMayNotReachIsPassedOverWithAWarning) {
    TempDir dir;
    const auto home = dir.path() / "home";
    std::filesystem::create_directories(home / ".config" / "mixdrill");
    std::ofstream(home / ".config" / "mixdrill" / "mixdrill.conf") << "explain\n";
    ASSERT_EQ(chmod(home.c_str(), 0), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    // Root enters every folder: the drill runs as an account that may not.
    std::vector<std::string> argv{MIXDRILL_BINARY};
    if (geteuid() == 0) {
        argv.insert(argv.begin(),
                    {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    const auto run = runCommand(argv, dir.path(), "Pat\n" + repeat("1\n", 10) + "n\n",
                                {"MIXDRILL_CONFIG", "HOME=" + home.string()});
    chmod(home.c_str(), 0700);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "mixdrill: " + home.string() +
                              "/.config/mixdrill/mixdrill.conf: configuration not read, the drill "
                              "goes on without it: Permission denied\n");
    EXPECT_NE(run.output.find("Timed performance score is "), std::string::npos) << run.output;
}

TEST(ProgramTest, AnUnreadableInputEndsTheDrillAsItsEndWould) {
    TempDir dir;
    for (const std::string redirect : {"<&-", "<."}) {
        const auto run = runCommand({"/bin/sh", "-c", "exec \"$0\" " + redirect, MIXDRILL_BINARY},
                                    dir.path(), "");
        EXPECT_EQ(run.exitStatus, 0) << redirect;
        EXPECT_EQ(run.errors, "") << redirect;
        EXPECT_TRUE(run.output.ends_with("What is your name? \n")) << redirect;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "records.txt"));
}

TEST(ProgramTest, TheLogGetsRecordsOnlyWhateverDescriptorsAreClosed) {
    // A dozen tests, so that the dialogue is written out while the drill runs.
    const std::string twelveTests =
        "Pat\n" + repeat(repeat("1\n", 10) + "y\n", 11) + repeat("1\n", 10) + "n\n";
    for (const std::string redirect : {">&-", ">&- 2>&-", "2>&-"}) {
        TempDir dir;
        const auto run = runCommand({"/bin/sh", "-c", "exec \"$0\" " + redirect, MIXDRILL_BINARY},
                                    dir.path(), twelveTests);
        EXPECT_EQ(run.exitStatus, 0) << redirect;
        const std::string records = readFile(dir.path() / "records.txt");
        EXPECT_EQ(recordNames(records), std::vector<std::string>(12, "Pat")) << redirect;
        EXPECT_EQ(linesOf(records).size(), 120U) << redirect;
    }
}

TEST(ProgramTest, ThePerProblemLogReadsBackInAnotherJsonReader) {
    TempDir dir;
    // Seed 3 asks 1 - 2 (-1), then 1 3/4 + 1 1/3 (3 1/12); 2/2 shows two
    // mistakes, the wrong sign and a whole number written over a bottom one.
    const std::string replies = "Zo\xC3\xAB\n2/2\n\xFF\xFE 3\nn\n";
    const auto drill =
        runCommand({MIXDRILL_BINARY, "--problems", "2", "--seed", "3", "--log", "log.jsonl"},
                   dir.path(), replies, {"TZ=Asia/Kolkata"});
    ASSERT_EQ(drill.exitStatus, 0) << drill.errors;
    const auto check =
        runCommand({"/usr/bin/python3", MIXDRILL_FIXTURES "/../check_problem_log.py", "log.jsonl"},
                   dir.path(), "");
    EXPECT_EQ(check.errors, "");
    std::vector<std::string> lines = linesOf(check.output);
    ASSERT_EQ(lines.size(), 2U) << check.output;
    EXPECT_TRUE(lines[0].starts_with("Zo\xC3\xAB|1|1|wrong|wrong sign,whole number as a fraction|"))
        << lines[0];
    EXPECT_NE(lines[0].find("+05:30|"), std::string::npos) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Zo\xC3\xAB|2|2|not a number|")) << lines[1];
    EXPECT_NE(lines[1].find("|fffe2033|"), std::string::npos) << lines[1];
}

// A name is the same bytes everywhere: on screen, in the record, in the
// per-problem log, in review's queue and in the summary. Not valid UTF-8,
// it once came back as U+FFFD from the log and never matched itself; a NUL
// cut it short on screen but not in the log.
TEST(ProgramTest, ANameIsKeptExactlyByEveryLog) {
    struct Case {
        std::string typed;
        std::string name;  // as the drill takes it
    };
    const Case cases[] = {
        {"Zo\xEB", "Zo\xEB"},
        {std::string("A\0da", 4), "A"},
    };
    for (const auto& [typed, name] : cases) {
        TempDir dir;
        // Seed 3 asks 1 - 2 first; it is missed here.
        const std::vector<std::string> first = {MIXDRILL_BINARY, "--problems", "1", "--seed", "3",
                                                "--log",         "log.jsonl"};
        const auto missed = runCommand(first, dir.path(), typed + "\n0\nn\n");
        ASSERT_EQ(missed.exitStatus, 0) << missed.errors;
        EXPECT_NE(missed.output.find("Test results for " + name + ":\n"), std::string::npos);
        EXPECT_NE(readFile(dir.path() / "records.txt").find("Test results for " + name + ":\n"),
                  std::string::npos);
        // Another seed would ask something else: a problem that stands for
        // the miss comes instead, a whole number taken from a bigger one.
        const auto review = runCommand(
            {MIXDRILL_BINARY, "--problems", "1", "--seed", "4", "--review", "--log", "log.jsonl"},
            dir.path(), typed + "\n-1\nn\n");
        ASSERT_EQ(review.exitStatus, 0) << review.errors;
        const std::vector<std::string> logged = linesOf(readFile(dir.path() / "log.jsonl"));
        ASSERT_GE(logged.size(), 2U);
        // The miss's line: its test's start and identity, and its place.
        const std::size_t from = logged[0].find("\"test_start\":");
        const std::string firstTest =
            logged[0].substr(from, logged[0].find("\",\"place\":") + 1 - from);
        EXPECT_NE(logged[1].find("\"for_miss\":{" + firstTest + ",\"place\":1}"), std::string::npos)
            << firstTest << "\n"
            << logged[1];
        EXPECT_NE(logged[1].find("\"sign\":\"-\""), std::string::npos) << logged[1];
        EXPECT_EQ(review.output.find(" 1.   1  -  2 =   "), std::string::npos) << review.output;
        const auto summary = runCommand(
            {MIXDRILL_PROGRESS_BINARY, "--json", "records.txt", "log.jsonl"}, dir.path(), "");
        EXPECT_EQ(summary.exitStatus, 0) << summary.errors;
        EXPECT_EQ(count(summary.output, "\"name\":"), 1U) << summary.output;
    }
}

// Sets variables of the test's own environment for one scope, and puts the
// old values back after.
class CallersEnvironment {
public:
    CallersEnvironment() = default;
    ~CallersEnvironment() {
        for (const auto& [name, value] : saved_) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    CallersEnvironment(const CallersEnvironment&) = delete;
    CallersEnvironment& operator=(const CallersEnvironment&) = delete;

    void set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The time `seconds` as the drill writes it in UTC.
std::string utcText(std::time_t seconds) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 64> text{};
    return {text.data(), std::strftime(text.data(), text.size(), "%a %b %d %H:%M:%S %Y", &utc)};
}

// Nothing in the caller's environment or configuration reaches a program
// under test: a user's file that asks for other tests and another log,
// MIXDRILL_CONFIG, another locale, zone and clock leave every run as the
// tests expect it.
TEST(ProgramTest, TheCallersConfigurationReachesNoProgram) {
    const TempDir hostile;
    const std::filesystem::path elsewhere = hostile.path() / "somewhere";
    const std::string conf =
        "problems = 5\nrange = 2-3\nexplain\nrecords = " + elsewhere.string() + "\n";
    for (const auto& folder :
         {hostile.path() / "home" / ".config" / "mixdrill", hostile.path() / "xdg" / "mixdrill"}) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "mixdrill.conf") << conf;
    }
    std::ofstream(hostile.path() / "class.conf") << conf;
    const std::string replies = "Pat\n" + repeat("1\n", 10) + "n\n";

    for (const std::string& named :
         {(hostile.path() / "class.conf").string(), std::string("/nonexistent"), std::string()}) {
        CallersEnvironment caller;
        caller.set("HOME", (hostile.path() / "home").string());
        caller.set("XDG_CONFIG_HOME", (hostile.path() / "xdg").string());
        caller.set("MIXDRILL_CONFIG", named);
        caller.set("LC_ALL", "C");
        caller.set("TZ", "Pacific/Kiritimati");
        caller.set("SOURCE_DATE_EPOCH", "0");
        TempDir dir;

        const std::time_t before = std::time(nullptr);
        const auto run = runProgram(dir.path(), replies);
        const std::time_t after = std::time(nullptr);
        EXPECT_EQ(run.exitStatus, 0) << named;
        EXPECT_EQ(run.errors, "") << named;
        EXPECT_EQ(count(run.output, "That is right, Pat!") + count(run.output, "Sorry ..."), 10U)
            << run.output;
        EXPECT_FALSE(std::filesystem::exists(elsewhere)) << named;
        const std::string records = readFile(dir.path() / "records.txt");
        EXPECT_EQ(recordNames(records), std::vector<std::string>{"Pat"}) << named;
        // In UTC, whatever the caller's zone.
        bool utc = false;
        for (std::time_t second = before; second <= after; ++second) {
            utc = utc ||
                  records.find("Starting time:  " + utcText(second) + "\n") != std::string::npos;
        }
        EXPECT_TRUE(utc) << records;

        // The summary in UTF-8, whatever the caller's locale.
        const auto summary = runCommand({MIXDRILL_PROGRESS_BINARY}, dir.path(), "");
        EXPECT_EQ(summary.exitStatus, 0) << summary.errors;
        EXPECT_EQ(count(summary.output, "\nPat "), 1U) << summary.output;
        EXPECT_EQ(count(summary.output, "\xE2\x96"), 1U) << summary.output;  // one trend block
    }
}

// Whatever standard output is, each prompt is out before the drill waits for
// the reply: through a pipe (to tee, say) as at a terminal.
TEST(ProgramTest, ThePromptIsOutBeforeTheDrillWaits) {
    int toDrill[2];
    int fromDrill[2];
    ASSERT_EQ(pipe(toDrill), 0);
    ASSERT_EQ(pipe(fromDrill), 0);
    TempDir dir;
    const testing::ProgramEnvironment environment;
    char drill[] = MIXDRILL_BINARY;
    char* const argv[] = {drill, nullptr};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(toDrill[0], STDIN_FILENO);
        dup2(fromDrill[1], STDOUT_FILENO);
        close(toDrill[1]);
        close(fromDrill[0]);
        if (chdir(dir.path().c_str()) == 0) {
            execve(drill, argv, environment.entries());
        }
        _exit(127);
    }
    close(toDrill[0]);
    close(fromDrill[1]);
    std::string shown;
    pollfd output{fromDrill[0], POLLIN, 0};
    // Nothing is typed until the prompt shows; a drill that holds it back
    // shows nothing within the wait.
    while (!shown.ends_with("What is your name? ") && poll(&output, 1, 10000) == 1) {
        char block[256];
        const ssize_t got = read(fromDrill[0], block, sizeof block);
        if (got <= 0) {
            break;
        }
        shown.append(block, static_cast<std::size_t>(got));
    }
    close(toDrill[1]);
    close(fromDrill[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(shown.ends_with("What is your name? ")) << shown;
}

// A mode that only writes fails, and says so, when its output is lost.
TEST(ProgramTest, WhatOnlyWritesSaysWhenItsOutputIsLost) {
    TempDir dir;
    const std::vector<std::vector<std::string>> commands = {
        {MIXDRILL_BINARY, "--worksheet", "5"},   {MIXDRILL_BINARY, "--help"},
        {MIXDRILL_BINARY, "--version"},          {MIXDRILL_PROGRESS_BINARY, "--help"},
        {MIXDRILL_PROGRESS_BINARY, "--version"},
    };
    struct Loss {
        const char* redirect;
        const char* reason;
    };
    for (const auto& [redirect, reason] :
         {Loss{">/dev/full", "No space left on device"}, Loss{">&-", "Bad file descriptor"}}) {
        for (const auto& command : commands) {
            std::vector<std::string> argv = {"/bin/sh", "-c",
                                             std::string("exec \"$@\" ") + redirect, "sh"};
            argv.insert(argv.end(), command.begin(), command.end());
            const auto run = runCommand(argv, dir.path(), "");
            const std::string program =
                command[0] == MIXDRILL_BINARY ? "mixdrill" : "mixdrill-progress";
            EXPECT_EQ(run.exitStatus, 1) << command[1] << redirect;
            EXPECT_EQ(run.errors, program + ": cannot write the output: " + reason + "\n")
                << command[1] << redirect;
        }
    }
}

}  // namespace
}  // namespace mixdrill
