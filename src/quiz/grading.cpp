/*
 * Turns the raw counts and clock readings of one finished test into a filled-in record. Some
 * fields are worked out from others set before them: the letter needs the grade, and the score
 * needs both the grade and the elapsed time.
 */
#include "quiz/grading.h"

#include "records/grade_table.h"
#include "records/record_format.h"

namespace mixdrill {

TestRecord gradeTest(std::string name, int right, std::time_t startTime, std::time_t endTime,
                     int problemCount, const ProblemSettings& settings) {
    TestRecord result;
    result.name = std::move(name);
    result.started = localTimeAt(startTime);
    result.ended = localTimeAt(endTime);
    result.right = right;
    result.problemCount = problemCount;
    result.settings = settings;
    // Whole-number division cuts the percentage, so 2 right of 3 gives 200 / 3 = 66. problemCount
    // must not be 0.
    result.grade = right * 100 / problemCount;
    result.letter = gradeLetter(result.grade);
    result.elapsed = std::difftime(endTime, startTime);
    result.elapsedText = secondsText(result.elapsed);
    const double divisor = result.elapsed >= 1 ? result.elapsed : 1;
    // The quotient is at most right × grade, so it always fits an int.
    result.score = static_cast<int>(right * result.grade / divisor);
    return result;
}

}  // namespace mixdrill
