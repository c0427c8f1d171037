#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::runProgram;
using testing::TempDir;

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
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

    // Ten problem lines, numbered in order, each answered on its own line.
    const std::regex problemLine(
        R"((?:^|\n)([ 1][0-9])\.   [-0-9/ +]+ =   (That is right, Pat!|Sorry \.\.\. the correct answer is   ))");
    int expectedNumber = 1;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), problemLine);
         it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(std::stoi((*it)[1].str()), expectedNumber);
        ++expectedNumber;
    }
    EXPECT_EQ(expectedNumber, 11);
    EXPECT_TRUE(run.output.ends_with("\nDo you want to go again? (y or n) "));
}

TEST(ProgramTest, EndsWithStatusZeroWhenInputRunsOut) {
    for (const std::string input : {"", "Pat\n", "Pat\n1\n1\n"}) {
        TempDir dir;
        const auto run = runProgram(dir.path(), input);
        EXPECT_EQ(run.exitStatus, 0) << '"' << input << '"';
        EXPECT_TRUE(run.output.ends_with("\n")) << '"' << input << '"';
    }
}

}  // namespace
}  // namespace mixdrill
