#pragma once

#include <string>

#include "problems/problem_settings.h"
#include "records/local_time.h"
#include "records/test_record.h"

namespace mixdrill {

// The lines of the screen's report that say what the records log says, in
// the learner's language; each with its newline. In English they are the
// record's own lines, byte for byte.

// "Test results for Ada:"
std::string nameScreenLine(std::string_view name);
// "Ending time:    Mon Dec 14 14:01:13 2026", the date as the language
// writes it.
std::string endingTimeScreenLine(const LocalTime& time);
std::string startingTimeScreenLine(const LocalTime& time);
// "Elapsed time:   73 seconds."
std::string elapsedScreenLine(double seconds);

// "10 problems, add/subtract mixed numbers, no negative results, seed 42",
// without a newline: what the test asked, as the report and the worksheet
// say it.
std::string descriptionText(int problemCount, const ProblemSettings& settings);
// "Numerators 1-10, denominators 1-10", without a newline.
std::string rangeText(const ProblemSettings& settings);

}  // namespace mixdrill
