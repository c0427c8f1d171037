#include <gtest/gtest.h>

#include <string>

#include "read_file.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::runCommand;
using testing::runProgram;
using testing::TempDir;

std::string threeTests() {
    std::string replies;
    for (int i = 0; i < 10; ++i) {
        replies += "1\n";
    }
    return "Pat 100%\n" + replies + "y\n" + replies + "yes\n" + replies + "n\n";
}

TEST(ProgressProgramTest, ReadsTheLogThatTheDrillWrote) {
    TempDir dir;
    ASSERT_EQ(runProgram(dir.path(), threeTests()).exitStatus, 0);

    // By default the log of the working directory; the trend follows the
    // locale's character set.
    const auto table = runCommand({MIXDRILL_PROGRESS_BINARY}, dir.path(), "", {"LC_ALL=C"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.errors, "");
    EXPECT_TRUE(table.output.starts_with("learner   tests  first"));
    EXPECT_NE(table.output.find("\nPat 100%      3  "), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("total: 1 learners, 3 tests, "), std::string::npos);
    const auto blocks = runCommand({MIXDRILL_PROGRESS_BINARY}, dir.path(), "", {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(table.output.size() + 6, blocks.output.size());  // three 3-byte blocks

    // The same log on standard input, as CSV.
    const auto csv = runCommand({MIXDRILL_PROGRESS_BINARY, "--csv", "-"}, dir.path(),
                                testing::readFile(dir.path() / "records.txt"));
    EXPECT_EQ(csv.exitStatus, 0);
    int rows = 0;
    for (std::size_t at = csv.output.find("\r\nPat 100%,"); at != std::string::npos;
         at = csv.output.find("\r\nPat 100%,", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 3);
}

TEST(ProgressProgramTest, ExitStatusTellsWhatWentWrong) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{}, 1},  // no records.txt here
        {{"--version"}, 0},
        {{"--help"}, 0},
        {{"--no-such-option"}, 2},
        {{"-"}, 0},
    };
    for (const auto& [args, status] : cases) {
        std::vector<std::string> argv = {MIXDRILL_PROGRESS_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = runCommand(argv, dir.path(), "");
        EXPECT_EQ(run.exitStatus, status) << (args.empty() ? "" : args.front());
    }
}

TEST(ProgressProgramTest, StandardInputNamedTwiceIsReadOnceAsAStream) {
    // Large enough (over 16 MiB) to be a file that could be read in stretches.
    TempDir dir;
    ASSERT_EQ(runProgram(dir.path(), threeTests()).exitStatus, 0);
    const std::string threeRecords = testing::readFile(dir.path() / "records.txt");
    std::string log;
    constexpr int kCopies = 15000;
    log.reserve(threeRecords.size() * kCopies);
    for (int i = 0; i < kCopies; ++i) {
        log += threeRecords;
    }
    ASSERT_GT(log.size(), std::size_t{16} << 20);
    const auto run = runCommand({MIXDRILL_PROGRESS_BINARY, "-", "-"}, dir.path(), log);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.output.find("total: 1 learners, 45000 tests, "), std::string::npos) << run.output;
}

TEST(ProgressProgramTest, SaysSoWhenItsOutputCannotBeWritten) {
    TempDir dir;
    ASSERT_EQ(runProgram(dir.path(), threeTests()).exitStatus, 0);
    struct Case {
        const char* redirect;
        const char* reason;
    };
    for (const auto& [redirect, reason] :
         {Case{">/dev/full", "No space left on device"}, Case{">&-", "Bad file descriptor"}}) {
        const auto run = runCommand(
            {"/bin/sh", "-c", std::string("exec \"$0\" ") + redirect, MIXDRILL_PROGRESS_BINARY},
            dir.path(), "");
        EXPECT_EQ(run.exitStatus, 1) << redirect;
        EXPECT_EQ(run.errors,
                  std::string("mixdrill-progress: cannot write the output: ") + reason + "\n")
            << redirect;
    }
}

}  // namespace
}  // namespace mixdrill
