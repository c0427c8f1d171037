// mixdrill: a console drill in adding and subtracting mixed numbers. It reads
// its configuration files, then typed lines from standard input, writes the
// dialogue to standard output and appends each test's record to records.txt
// in the working directory.

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "console/terminal_columns.h"
#include "console/translation.h"
#include "files/file_open.h"
#include "quiz/clock.h"
#include "quiz/drill_app.h"

namespace {

// Past any entry the password database could hold.
constexpr std::size_t kLargestPasswordEntry = std::size_t{1} << 20;

class SystemClock final : public mixdrill::Clock {
public:
    std::time_t now() override { return std::time(nullptr); }
};

// A standard descriptor the drill was started without is opened on
// /dev/null, so that no file the drill opens later (the records log) can
// take its number and receive the dialogue. It is opened for reading only:
// what is written there fails as it would have, so that a mode that only
// writes (--version, say) still tells that its output was lost.
void keepStandardDescriptorsTaken() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) < 0) {
            mixdrill::FileDescriptor opened = mixdrill::openNullDevice();
            if (opened.fd() == fd) {
                opened.release();
            }
        }
    }
}

// The value of an environment variable, none when it is not set.
std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The login name of the account that runs the drill (its real user), from
// the password database; none when the account has no entry there.
std::optional<std::string> lookUpLoginName() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < kLargestPasswordEntry) {
        buffer.resize(buffer.size() * 2);
    }
    if (found == nullptr || found->pw_name == nullptr) {
        return std::nullopt;
    }
    return std::string(found->pw_name);
}

// The character set of the environment's locale, asked without setting it:
// the dialogue itself stays in the C locale's character classes. Empty when
// the environment names no locale there is.
std::string environmentCodeset() {
    const locale_t chosen = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (chosen == static_cast<locale_t>(nullptr)) {
        return {};
    }
    std::string codeset = nl_langinfo_l(CODESET, chosen);
    freelocale(chosen);
    return codeset;
}

std::vector<mixdrill::ConfigFile> configFilesFromEnvironment() {
    return mixdrill::configFilesFor({environmentVariable("MIXDRILL_CONFIG"),
                                     environmentVariable("XDG_CONFIG_HOME"),
                                     environmentVariable("HOME")});
}

}  // namespace

int main(int argc, char** argv) {
    keepStandardDescriptorsTaken();
    // Past a file-size limit a write fails like any other failed write of
    // the log, instead of ending the drill.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    // At a terminal every print shows at once, so a prompt is on screen before
    // the drill waits for its reply. Redirected, output goes out in blocks and
    // is flushed when the program ends.
    std::cin.tie(nullptr);
    if (isatty(STDOUT_FILENO) != 0) {
        std::cout << std::unitbuf;
    }
    const std::string codeset = environmentCodeset();
    mixdrill::startTranslations(codeset.c_str());
    SystemClock clock;
    const std::vector<std::string> args(argv + 1, argv + argc);
    return mixdrill::runDrill(
        args, std::cin, std::cout, std::cerr, clock, configFilesFromEnvironment(),
        [] {
            static const std::optional<std::string> name = lookUpLoginName();
            return name;
        },
        codeset == "UTF-8", mixdrill::terminalColumns(STDOUT_FILENO));
}
