/*
 * Runs one whole quiz session in memory and hands back its printed output, messages, records log
 * and exit status.
 */
#include "dialogue.h"

#include <sstream>
#include <utility>

#include "console/messages.h"
#include "fake_clock.h"
#include "read_file.h"
#include "zone_guard.h"

namespace mixdrill::testing {

Dialogue runDialogue(DrillConfig config, const std::string& input,
                     std::vector<std::time_t> readings) {
    ZoneGuard zone("UTC");
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    FakeClock clock(std::move(readings));
    Messages messages("mixdrill", err);
    // Set before the driver is built from config; messages is a local that outlives the driver.
    config.messages = &messages;
    QuizDriver driver(in, out, clock, config);
    const int status = driver.run();
    return {out.str(), err.str(), readFile(config.recordsPath), status};
}

}  // namespace mixdrill::testing
