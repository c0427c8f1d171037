/*
 * Checks the text that introduces and works out an example problem. One test pins the exact
 * wording for a single borrowing problem; the other draws many problems from a seeded generator
 * and measures each text against the screen's limits. Width is counted in characters, not bytes.
 */
#include "quiz/worked_example.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "quiz/explanation.h"

namespace mixdrill {
namespace {

// Columns of a line of UTF-8: its characters (the bar pictures' blocks are
// one column each).
std::size_t columnsOf(const std::string& line) {
    std::size_t columns = 0;
    for (const char c : line) {
        // Counts each byte except UTF-8 continuation bytes, whose top two bits are 10. A block
        // stored as E2 96 88 adds 1 for E2 and 0 for the other two.
        columns += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return columns;
}

TEST(WorkedExampleTest, SaysWhyThenWorksTheExampleOut) {
    // 13/4 is 3 1/4 and 7/4 is 1 3/4; as 1/4 is less than 3/4, the subtraction has to borrow.
    const Problem example = problemOf({13, 4}, '-', {7, 4});
    EXPECT_EQ(workedExampleText(example, Skill::kBorrowing),
              "This kind of problem (borrowing) is hard for you just now, and that is all\n"
              "right. Here is one worked out step by step before you try the next one:\n"
              "    Worked example: 3 1/4  -  1 3/4\n" +
                  workingText(example));
}

// Whatever the problem and the pictures, the example fits the screen: at
// most kMostExampleLines lines of at most 80 columns.
TEST(WorkedExampleTest, FitsTheScreenForEveryKindOfProblem) {
    for (const int high : {10, 99}) {
        ProblemSettings settings;
        settings.high = high;
        RandomSource random;
        // A fixed seed draws the same problems on each run, so a failure can be repeated.
        random.seed(11);
        ProblemGenerator generator(random, settings);
        for (int drawn = 0; drawn < 400; ++drawn) {
            const Problem problem = generator.next();
            for (const Pictures pictures : {Pictures::kNone, Pictures::kPlain, Pictures::kBlocks}) {
                const std::string text =
                    workedExampleText(problem, Skill::kUnlikeDenominators, pictures);
                std::istringstream lines(text);
                std::size_t count = 0;
                // The count includes the blank line that closes the text.
                for (std::string line; std::getline(lines, line); ++count) {
                    EXPECT_LE(columnsOf(line), 80U) << text;
                }
                EXPECT_LE(count, kMostExampleLines) << text;
                EXPECT_TRUE(text.ends_with("\n\n")) << text;
            }
        }
    }
}

}  // namespace
}  // namespace mixdrill
