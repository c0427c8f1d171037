/*
 * Turns a count of right answers and two times into a graded result, each figure built on the one
 * before: grade, then letter, then score.
 */
#include "quiz/test_result.h"

#include <array>

#include "quiz/problem_count.h"

namespace mixdrill {

const char* gradeLetter(int grade) {
    struct Row {
        int atLeast;
        const char* letter;
    };
    // Bounds must stay in descending order, as the first one reached wins: 89 misses 98 and 90 and
    // gets "B+".
    static constexpr std::array<Row, 8> kTable = {{
        {98, "A+"},
        {90, "A"},
        {88, "B+"},
        {80, "B"},
        {78, "C+"},
        {70, "C"},
        {68, "D+"},
        {60, "D"},
    }};
    for (const Row& row : kTable) {
        if (grade >= row.atLeast) {
            return row.letter;
        }
    }
    return "F";
}

TestResult gradeTest(std::string name, int right, std::time_t startTime, std::time_t endTime) {
    TestResult result;
    result.name = std::move(name);
    result.startTime = startTime;
    result.endTime = endTime;
    result.right = right;
    result.problemCount = ProblemCount;
    // Multiplies first, since integer division would otherwise make any partial score 0.
    result.grade = right * 100 / ProblemCount;
    result.letter = gradeLetter(result.grade);
    result.elapsed = std::difftime(endTime, startTime);
    // Also keeps a clock set back from giving a negative score.
    const double divisor = result.elapsed >= 1 ? result.elapsed : 1;
    // The quotient is at most right × grade, so it always fits an int.
    result.score = static_cast<int>(right * result.grade / divisor);
    return result;
}

}  // namespace mixdrill
