#pragma once

#include <string>
#include <string_view>

#include "problems/problem_settings.h"
#include "records/local_time.h"

namespace mixdrill {

// One finished test, as the drill reports it and the records log keeps it.
struct TestRecord {
    std::string name;
    LocalTime ended;
    LocalTime started;
    double elapsed = 0;       // seconds from start to end
    std::string elapsedText;  // the same as written: "73", "1e+06", "1.23457e+06"
    int right = 0;
    int problemCount = 0;
    int grade = 0;            // right out of problemCount, as a whole percentage
    std::string_view letter;  // the grade table's letter for grade (static text)
    int score = 0;            // the timed performance score
    ProblemSettings settings;

    friend bool operator==(const TestRecord&, const TestRecord&) = default;
};

}  // namespace mixdrill
