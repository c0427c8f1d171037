/*
 * Checks the grading of a test with two tables. The first maps grades straight to letters. The
 * second gives gradeTest a number of right replies with a start and an end time, and compares the
 * record it returns, where letter, elapsed time and score stand beside the grade.
 */
#include "quiz/grading.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue.h"
#include "records/grade_table.h"

namespace mixdrill {
namespace {

TEST(TestResultTest, GradeLetterReadsTheTableFromTheTop) {
    struct Case {
        int grade;
        std::string letter;
    };
    // The letter changes between neighbouring rows such as 97 (A) and 98 (A+), so a bound off by
    // one fails here.
    const Case cases[] = {
        {100, "A+"}, {99, "A+"}, {98, "A+"}, {97, "A"},  {90, "A"}, {89, "B+"}, {88, "B+"},
        {87, "B"},   {80, "B"},  {79, "C+"}, {78, "C+"}, {77, "C"}, {70, "C"},  {69, "D+"},
        {68, "D+"},  {67, "D"},  {61, "D"},  {60, "D"},  {59, "F"}, {0, "F"},   {-5, "F"},
    };
    for (const auto& [grade, letter] : cases) {
        EXPECT_EQ(gradeLetter(grade), letter) << grade;
    }
}

TEST(TestResultTest, GradesAndScoresATest) {
    constexpr std::time_t kStart = testing::kSessionStart;
    struct Case {
        int right;
        std::time_t seconds;
        int grade;
        std::string letter;
        int score;
    };
    // The score is grade times right replies over seconds, cut to a whole number: 80 * 8 / 3 is
    // 213.3, so 213.
    const Case cases[] = {
        {0, 25, 0, "F", 0},
        {10, 25, 100, "A+", 40},
        {10, 7, 100, "A+", 142},  // 142.86, cut toward zero
        {10, 600, 100, "A+", 1},
        {10, 1001, 100, "A+", 0},
        {7, 0, 70, "C", 490},  // within one second: divided by 1
        {7, 1, 70, "C", 490},
        {9, 2, 90, "A", 405},
        {8, 3, 80, "B", 213},
        {6, 4, 60, "D", 90},
        {5, 4, 50, "F", 62},
        {7, -30, 70, "C", 490},  // a clock set back counts as within one second
    };
    for (const auto& c : cases) {
        const TestRecord result = gradeTest("Ada", c.right, kStart, kStart + c.seconds);
        EXPECT_EQ(result.name, "Ada");
        EXPECT_EQ(result.right, c.right);
        EXPECT_EQ(result.problemCount, 10);
        EXPECT_EQ(result.grade, c.grade) << c.right;
        EXPECT_EQ(result.letter, c.letter) << c.right;
        // Elapsed keeps the raw difference, -30 for the clock set back, while the score divides by
        // 1.
        EXPECT_EQ(result.elapsed, static_cast<double>(c.seconds));
        EXPECT_EQ(result.score, c.score) << c.right << " right in " << c.seconds << " s";
    }
}

}  // namespace
}  // namespace mixdrill
