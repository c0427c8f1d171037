#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "quiz/quiz_driver.h"

namespace mixdrill::testing {

// When the tests' sessions begin: Mon Dec 14 14:00:00 2026 UTC.
inline constexpr std::time_t kSessionStart = 1797256800;

// What a whole session printed, said and wrote to its records log.
struct Dialogue {
    std::string output;
    std::string errors;
    std::string records;
    int status = 0;
};

// Runs the drill with `config` on `input`, in UTC, its messages kept, with
// the clock reading `readings` in turn (the last one over and over).
Dialogue runDialogue(DrillConfig config, const std::string& input,
                     std::vector<std::time_t> readings = {kSessionStart, kSessionStart + 30});

}  // namespace mixdrill::testing
