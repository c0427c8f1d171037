/*
 * Checks for a terminal before asking its driver the window size, whose column count may be 0.
 */
#include "console/terminal_columns.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace mixdrill {

std::size_t terminalColumns(int descriptor) {
    winsize size{};
    if (isatty(descriptor) == 0 || ioctl(descriptor, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

}  // namespace mixdrill
