#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/config_file.h"
#include "config/practice_goal.h"
#include "console/option_loop.h"
#include "problems/problem_settings.h"
#include "records/problem_count.h"

namespace mixdrill {

// What the drill's command line asks for. With no arguments: the plain
// drill, exactly as ever.
struct DrillOptions {
    bool help = false;
    bool version = false;
    int problemCount = ProblemCount;
    ProblemSettings settings;
    std::optional<std::string> records;  // the records log, when named
    std::optional<std::string> log;      // the per-problem log, when asked for
    bool explain = false;
    bool review = false;
    bool hints = false;
    bool pictures = false;         // only with explain or hints
    std::optional<int> worksheet;  // print this many problems and exit
    bool noConfig = false;         // read no configuration file
    bool practice = false;         // each test chosen for the learner (needs the log)
    PracticeGoal practiceGoal;     // set by a configuration file alone
    // Whose answers a practice worksheet is drawn for: a learner's, or those
    // of every learner a class list names.
    std::optional<std::string> sheetLearner;
    std::optional<std::string> sheetClass;
    // Show the learner's levels from the log (--learner, or the name asked)
    // and exit.
    bool levels = false;
};

// Reads the command line (without the program name), GNU style: long
// options, their unambiguous abbreviations, and "--", over what `earlier`
// (the configuration) has set.
std::variant<DrillOptions, UsageError> parseDrillOptions(const std::vector<std::string>& args,
                                                         DrillOptions earlier = {});

// Sets one configuration file's entries over `options`, by the same rules as
// the command line's options, or says which line is wrong. A file cannot
// ask for help, the version, a worksheet or no configuration: those are for
// the command line. In a file's `records` and `log`, "%u" is `loginName`
// (see expandLoginName). Two keys are a file's alone, what --practice works
// on: `practice-skills` (skills by their words, split at commas) and
// `practice-until` (practising, familiar or mastered).
std::optional<ConfigLineError> applyConfigEntries(const std::vector<ConfigEntry>& entries,
                                                  DrillOptions& options,
                                                  const LoginNameSource& loginName = {});

// Why the options, once read from every source, do not go together: the
// pictures are drawn only in explanations and hints.
std::optional<UsageError> picturesWithoutTeaching(const DrillOptions& options);

// The usage summary that --help prints.
extern const char* const kDrillHelp;

}  // namespace mixdrill
