#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "problems/vocabulary.h"
#include "progress/page_file.h"

namespace mixdrill {

// What mixdrill-progress knows of where it runs: the terminal, where its
// output goes, and the time.
struct RunSurroundings {
    bool utf8 = true;                 // the locale's character set is UTF-8
    std::size_t terminalColumns = 0;  // the terminal's width; 0 when not a terminal
    // The file that standard output goes to, when it is one: a page sent
    // there is written alone.
    std::optional<FileIdentity> standardOutput{};
    // The time of the run, whose day the page says it was made on.
    std::time_t now = 0;
    // The latest a test may start: one that starts later (a record dated
    // 2099 in a pupil's own log) is set aside, with a warning naming its
    // file; none sets nothing aside.
    std::optional<std::time_t> latestStart{};
    // The skills the teacher set the class to practise (practice-skills in
    // the drill's configuration), marked where levels are shown.
    std::vector<Skill> classSkills{};
};

// The whole of mixdrill-progress given its command line (without the
// program name), its output streams and its surroundings. Reads the named logs
// (standard input for "-"), writes what the options ask for, and yields the
// exit status: 0, 1 when a file could not be read or written, 2 on a usage
// error.
int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const RunSurroundings& surroundings);

}  // namespace mixdrill
