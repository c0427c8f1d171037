// mixdrill: a console drill in adding and subtracting mixed numbers. It reads
// typed lines from standard input, writes the dialogue to standard output and
// appends each test's record to records.txt in the working directory.

#include <unistd.h>

#include <ctime>
#include <iostream>

#include "quiz/clock.h"
#include "quiz/quiz_driver.h"

namespace {

class SystemClock final : public mixdrill::Clock {
public:
    std::time_t now() override { return std::time(nullptr); }
};

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    // At a terminal every print shows at once, so a prompt is on screen before
    // the drill waits for its reply. Redirected, output goes out in blocks and
    // is flushed when the program ends.
    std::cin.tie(nullptr);
    if (isatty(STDOUT_FILENO) != 0) {
        std::cout << std::unitbuf;
    }
    SystemClock clock;
    mixdrill::QuizDriver driver(std::cin, std::cout, clock, "records.txt");
    return driver.run();
}
