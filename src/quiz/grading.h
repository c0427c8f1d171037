#pragma once

#include <ctime>
#include <string>

#include "records/problem_count.h"
#include "records/test_record.h"

namespace mixdrill {

// Grades a test of problemCount problems taken between two clock readings,
// whose local times are taken under the zone in force now. The timed
// performance score is right × grade per second taken, cut toward zero; a
// test taken within one second counts as one second.
TestRecord gradeTest(std::string name, int right, std::time_t startTime, std::time_t endTime,
                     int problemCount = ProblemCount, const ProblemSettings& settings = {});

}  // namespace mixdrill
