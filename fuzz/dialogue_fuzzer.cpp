// Feeds arbitrary bytes as the whole of standard input to a drill session
// with a set clock. Whatever is typed, the session must end with status 0,
// without a crash or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "quiz/clock.h"
#include "quiz/quiz_driver.h"

namespace {

class TickingClock final : public mixdrill::Clock {
public:
    std::time_t now() override { return time_ += 7; }

private:
    std::time_t time_ = 1797256800;
};

}  // namespace

// The entry point is named by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out;
    TickingClock clock;
    // Records go nowhere: the writes themselves still run.
    mixdrill::QuizDriver driver(in, out, clock, "/dev/null");
    if (driver.run() != 0) {
        std::abort();
    }
    return 0;
}
