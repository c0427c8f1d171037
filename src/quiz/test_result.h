#pragma once

#include <ctime>
#include <string>

namespace mixdrill {

// The percentage grade's letter: the first row of the grade table whose
// bound the grade reaches, "A+" at 98 down to "F" below 60.
const char* gradeLetter(int grade);

// One finished test, graded.
struct TestResult {
    std::string name;
    std::time_t startTime = 0;
    std::time_t endTime = 0;
    int right = 0;
    int problemCount = 0;
    int grade = 0;  // right out of problemCount, as a whole percentage
    const char* letter = "";
    double elapsed = 0;  // seconds from start to end
    int score = 0;       // the timed performance score
};

// Grades a test of ProblemCount problems. The timed performance score is
// right × grade per second taken, cut toward zero; a test taken within one
// second counts as one second.
TestResult gradeTest(std::string name, int right, std::time_t startTime, std::time_t endTime);

}  // namespace mixdrill
