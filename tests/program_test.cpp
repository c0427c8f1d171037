#include <gtest/gtest.h>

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
