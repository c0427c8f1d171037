// mixdrill-progress: summarises the records logs that mixdrill writes.

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "progress/progress_app.h"

namespace {

// The width of the terminal that standard output goes to; 0 when it goes
// elsewhere.
std::size_t terminalColumns() {
    winsize size{};
    if (isatty(STDOUT_FILENO) == 0 || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Only the character set is taken from the locale: it decides whether the
    // trend is drawn with block characters, and how wide each character is.
    // Numbers stay in the C form.
    std::setlocale(LC_CTYPE, "");
    const mixdrill::Console console{std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0,
                                    terminalColumns(), mixdrill::identityOf(STDOUT_FILENO)};
    const std::vector<std::string> args(argv + 1, argv + argc);
    return mixdrill::runProgress(args, std::cout, std::cerr, console);
}
