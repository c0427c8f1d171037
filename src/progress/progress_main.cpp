// mixdrill-progress: summarises the logs that mixdrill writes (records logs
// and per-problem logs), per learner.

#include <langinfo.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "config/class_skills.h"
#include "config/config_file.h"
#include "console/terminal_columns.h"
#include "console/translation.h"
#include "progress/progress_app.h"

namespace {

// Whether `seconds` falls on a day that can be written as YYYY-MM-DD in
// the local zone: in the years 1 to 9999.
bool hasFourDigitYear(std::time_t seconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return false;
    }
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    return year >= 1 && year <= 9999;
}

// The time of the run: SOURCE_DATE_EPOCH's seconds since 1970 (before it
// when negative) when it holds a whole number whose day can be written, so
// that a page made again is the same; else the clock's.
std::time_t timeOfRun() {
    if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH"); fixed != nullptr) {
        const char* end = fixed + std::strlen(fixed);
        std::time_t seconds = 0;
        const auto [stop, error] = std::from_chars(fixed, end, seconds);
        if (error == std::errc() && stop == end && stop != fixed && hasFourDigitYear(seconds)) {
            return seconds;
        }
    }
    return std::time(nullptr);
}

// The drill's configuration files, as the drill finds them.
std::vector<mixdrill::ConfigFile> configFiles() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    return mixdrill::configFilesFor(
        {variable("MIXDRILL_CONFIG"), variable("XDG_CONFIG_HOME"), variable("HOME")});
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit the page's write fails like any other failed
    // write, said as such, instead of ending the summary with its hidden
    // file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    // Only the character set is taken from the locale: it decides whether the
    // trend is drawn with block characters, and how wide each character is.
    // Numbers stay in the C form.
    std::setlocale(LC_CTYPE, "");
    mixdrill::startTranslations(nl_langinfo(CODESET));
    const std::time_t now = timeOfRun();
    // A day past the clock: no drill a zone or a clock a little out can
    // have dated a test later.
    constexpr std::time_t kADay = std::time_t{24} * 60 * 60;
    const mixdrill::RunSurroundings surroundings{
        .utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0,
        .terminalColumns = mixdrill::terminalColumns(STDOUT_FILENO),
        .standardOutput = mixdrill::identityOf(STDOUT_FILENO),
        .now = now,
        .latestStart = now + kADay,
        .classSkills = mixdrill::configuredClassSkills(configFiles())};
    const std::vector<std::string> args(argv + 1, argv + argc);
    return mixdrill::runProgress(args, std::cout, std::cerr, surroundings);
}
