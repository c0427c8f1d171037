#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/read_bound.h"
#include "records/local_time.h"

namespace mixdrill {

// Which of the logs' tests and answers a reading takes, and which logs it
// reads at all.
struct LogChoice {
    std::optional<std::string> learner;              // everyone's, when not given
    std::optional<LocalTime> since;                  // the first day kept
    std::optional<LocalTime> until;                  // the last day kept
    std::int64_t largestLog = kLargestLogByDefault;  // a larger log is not read
    std::vector<std::string> excluded;               // files left out of folders
    // A test that starts after this is set aside, since no drill gave it.
    std::optional<ClockTime> latestStart;
};

}  // namespace mixdrill
