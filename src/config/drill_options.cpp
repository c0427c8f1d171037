/*
 * Turns the lines of configuration files and the words of the command line into one DrillOptions,
 * with the same table of options and the same value checks for both. Each source is laid over what
 * earlier ones set: applyConfigEntries changes the options in place for one file's entries, and
 * parseDrillOptions takes the result so far and returns it with the command line's choices on top.
 * Both end in apply, which checks a value and stores it, and both stand between startSource and
 * endSource, so that a clash of operations counts only within one source. A failure stops at the
 * first bad setting and comes back as a message.
 */
#include "config/drill_options.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "console/named_text.h"
#include "console/option_loop.h"
#include "console/translation.h"

namespace mixdrill {
namespace {

// The codes tie a row of kOptions to its case in apply. The underlying type is std::size_t because
// readOptions and OptionEntry pass codes on as plain numbers.
enum OptionCode : std::size_t {
    kHelp,
    kVersion,
    kProblems,
    kRange,
    kAddOnly,
    kSubtractOnly,
    kNoNegative,
    kSeed,
    kRecords,
    kExplain,
    kReview,
    kLog,
    kWorksheet,
    kNoConfig,
    kPractice,
    kLearner,
    kClass,
    kHints,
    kPictures,
    kLevels,
};

// Each row gives the code, the long name, whether a value follows and, for help and version, a
// short letter. Files are checked against this table too, so a new row is also a valid line of a
// file unless isForTheCommandLineOnly lists it. The array's size has to grow with the rows.
constexpr std::array<OptionEntry, 20> kOptions = {{
    {kHelp, "help", false, 'h'},
    {kVersion, "version", false, 'V'},
    {kProblems, "problems", true},
    {kRange, "range", true},
    {kAddOnly, "add-only", false},
    {kSubtractOnly, "subtract-only", false},
    {kNoNegative, "no-negative", false},
    {kSeed, "seed", true},
    {kRecords, "records", true},
    {kExplain, "explain", false},
    {kReview, "review", false},
    {kLog, "log", true},
    {kWorksheet, "worksheet", true},
    {kNoConfig, "no-config", false},
    {kPractice, "practice", false},
    {kLearner, "learner", true},
    {kClass, "class", true},
    {kHints, "hints", false},
    {kPictures, "pictures", false},
    {kLevels, "levels", false},
}};

// Keys of a configuration file that are no options: what a teacher sets
// practice to work on.
constexpr std::string_view kPracticeSkillsKey = "practice-skills";
// Both keys are matched in applyEntry before kOptions is searched, and have no row there, so the
// command line does not take them.
constexpr std::string_view kPracticeUntilKey = "practice-until";

// The whole of `text` as a number from `low` to `high`.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text, Number low, Number high) {
    Number value{};
    // std::from_chars skips no blanks and takes no plus sign. Empty text and a number too big for
    // the type come back as an error; "10x" parses as 10 but stops short of the end, which the
    // next test refuses.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// "invalid value 'X' for --OPTION: " and what to give instead, in one
// sentence of `sentence`'s.
std::string badValue(const char* sentence, std::string_view option, std::string_view value,
                     std::initializer_list<Named> more = {}) {
    // Filled in two passes: the option and the value here, then the names in `more`, such as
    // {most}. This relies on fillNamed leaving a placeholder it was given no text for.
    std::string text =
        fillNamed(sentence, {{"option", std::string(option)}, {"value", std::string(value)}});
    return more.size() == 0 ? text : fillNamed(text, more);
}

// "LO-HI" with LO at most HI, both within the settings' bounds.
std::optional<std::pair<int, int>> rangeIn(std::string_view text) {
    // The first dash splits the text, so "3-12" gives 3 and 12. "-5-9" leaves nothing before the
    // dash and fails as a number, and "5" has no dash at all.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto low =
        wholeNumber(text.substr(0, dash), ProblemSettings::kLowest, ProblemSettings::kHighest);
    const auto high =
        wholeNumber(text.substr(dash + 1), ProblemSettings::kLowest, ProblemSettings::kHighest);
    // Equal ends pass, so "4-4" is a range of one number, while "9-3" is refused rather than
    // turned round.
    if (!low || !high || *low > *high) {
        return std::nullopt;
    }
    return std::pair{*low, *high};
}

// The name of an option whose value names a file, which an empty value
// does not.
std::optional<std::string_view> namedFileOption(std::size_t code) {
    // An option that needs a file name has to be listed here to have its empty value refused; the
    // learner's name is not a file, so an empty one passes through.
    switch (code) {
        case kRecords:
            return "records";
        case kLog:
            return "log";
        case kClass:
            return "class";
        default:
            return std::nullopt;
    }
}

// Applies one option's value; an error message when it is not one.
std::optional<std::string> apply(std::size_t code, std::string_view value, DrillOptions& options) {
    // Tested ahead of the switch, so the cases for these options can store the value as it comes.
    // It catches an empty name from the command line; applyEntry has already refused one from a
    // file.
    if (const auto named = namedFileOption(code); named && value.empty()) {
        return fillNamed(tr("--{option} needs a file name"), {{"option", std::string(*named)}});
    }
    switch (code) {
        case kHelp:
            options.help = true;
            return std::nullopt;
        case kVersion:
            options.version = true;
            return std::nullopt;
        case kAddOnly:
        case kSubtractOnly: {
            const Operations chosen =
                code == kAddOnly ? Operations::kAddOnly : Operations::kSubtractOnly;
            // The same choice twice is accepted; only the opposite one clashes. The test sees this
            // source's choices alone, because startSource put the setting back to kBoth.
            if (options.settings.operations != Operations::kBoth &&
                options.settings.operations != chosen) {
                return std::string(tr("--add-only and --subtract-only cannot go together"));
            }
            options.settings.operations = chosen;
            return std::nullopt;
        }
        // Like the other switches without a value, this is only ever turned on: a later source can
        // add it but has no way to take it back.
        case kNoNegative:
            options.settings.noNegative = true;
            return std::nullopt;
        case kExplain:
            options.explain = true;
            return std::nullopt;
        case kReview:
            options.review = true;
            return std::nullopt;
        case kPractice:
            options.practice = true;
            return std::nullopt;
        case kHints:
            options.hints = true;
            return std::nullopt;
        case kPictures:
            options.pictures = true;
            return std::nullopt;
        case kLevels:
            options.levels = true;
            return std::nullopt;
        case kRecords:
            options.records = value;
            return std::nullopt;
        case kLog:
            options.log = value;
            return std::nullopt;
        case kLearner:
            options.sheetLearner = value;
            return std::nullopt;
        case kClass:
            options.sheetClass = value;
            return std::nullopt;
        case kNoConfig:
            options.noConfig = true;
            return std::nullopt;
        case kProblems:
        case kWorksheet: {
            // Both options count problems and share one limit. A bad number returns before either
            // field is written, so `worksheet` gets a value only from a valid count.
            const auto count = wholeNumber(value, 1, kMostProblemsInATest);
            if (!count) {
                return badValue(
                    tr("invalid value '{value}' for --{option}: give a whole number from 1 to "
                       "{most}"),
                    code == kProblems ? "problems" : "worksheet", value,
                    {{"most", std::to_string(kMostProblemsInATest)}});
            }
            (code == kProblems ? options.problemCount : options.worksheet.emplace()) = *count;
            return std::nullopt;
        }
        case kRange: {
            const auto range = rangeIn(value);
            if (!range) {
                return badValue(tr("invalid value '{value}' for --{option}: give LO-HI with "
                                   "{lowest} <= LO <= HI <= {highest}"),
                                "range", value,
                                {{"lowest", std::to_string(ProblemSettings::kLowest)},
                                 {"highest", std::to_string(ProblemSettings::kHighest)}});
            }
            options.settings.low = range->first;
            options.settings.high = range->second;
            return std::nullopt;
        }
        // The type is spelled out because 0 and UINT32_MAX have different types, from which the
        // template could not deduce one. Being unsigned, it also makes "-1" fail to parse.
        case kSeed: {
            const auto seed = wholeNumber<std::uint32_t>(value, 0, UINT32_MAX);
            if (!seed) {
                return badValue(tr("invalid value '{value}' for --{option}: give a whole number "
                                   "from 0 to 4294967295"),
                                "seed", value);
            }
            options.settings.seed = *seed;
            return std::nullopt;
        }
        // Every code of the enum has a case above. As the switch is on a plain number, the
        // compiler will not point out a missing one: an option added without a case would be
        // accepted and do nothing.
        default:
            return std::nullopt;
    }
}

// Starts reading one source of options (a file, the command line) over
// earlier ones: within a source, asking for only additions and only
// subtractions is a contradiction; a later source's choice replaces an
// earlier one's. Gives the earlier choice, for endSource.
Operations startSource(DrillOptions& options) {
    // With kBoth in place, a command line may say --subtract-only after a file said add-only, and
    // apply sees no contradiction.
    return std::exchange(options.settings.operations, Operations::kBoth);
}

// Brings back the earlier choice when this source made none. With add-only in a file and just
// --seed 5 on the command line, the setting is kBoth here and becomes kAddOnly again. No option
// asks for kBoth, so that value can stand for "not chosen".
void endSource(DrillOptions& options, Operations earlier) {
    if (options.settings.operations == Operations::kBoth) {
        options.settings.operations = earlier;
    }
}

// Consulted by applyEntry alone: "worksheet = 5" in a file is an error on its line, while
// --worksheet 5 goes straight to apply. An option not listed here is open to files.
bool isForTheCommandLineOnly(std::size_t code) {
    return code == kHelp || code == kVersion || code == kWorksheet || code == kNoConfig ||
           code == kLearner || code == kClass || code == kLevels;
}

// "option 'NAME' needs a value" and the like, `sentence` naming the option.
std::string aboutOption(std::string_view name, const char* sentence) {
    return fillNamed(sentence, {{"option", std::string(name)}});
}

// Sets practice-skills or practice-until; an error message when the value
// does not fit.
std::optional<std::string> applyPracticeKey(const ConfigEntry& entry, DrillOptions& options) {
    // A key without "=" and one with nothing after it both become empty text, and get the same
    // message.
    const std::string_view value = entry.value ? std::string_view(*entry.value) : "";
    if (value.empty()) {
        return aboutOption(entry.name, tr("option '{option}' needs a value"));
    }
    if (entry.name == kPracticeSkillsKey) {
        auto skills = skillListNamed(value);
        if (!skills) {
            return badValue(tr("invalid value '{value}' for {option}: give skills by their words, "
                               "split at commas, each once"),
                            entry.name, value);
        }
        // The new list replaces the old one whole: skills named in an earlier file, or on an
        // earlier line, are not kept beside it.
        options.practiceGoal.skills = std::move(*skills);
        return std::nullopt;
    }
    // Only practice-until can reach this point, since applyEntry sends just the two practice keys
    // here. A third key would need its own branch.
    const auto level = goalLevelNamed(value);
    if (!level) {
        // TRANSLATORS: practising, familiar and mastered are the words a
        // configuration file takes: keep them in English.
        return badValue(tr("invalid value '{value}' for {option}: give practising, familiar or "
                           "mastered"),
                        entry.name, value);
    }
    options.practiceGoal.until = *level;
    return std::nullopt;
}

// Sets one entry of a configuration file; an error message when it is not
// one of the drill's settings with a fitting value.
std::optional<std::string> applyEntry(const ConfigEntry& entry, DrillOptions& options,
                                      const LoginNameSource& loginName) {
    // These come first because they are not in kOptions and would otherwise be reported as unknown
    // options.
    if (entry.name == kPracticeSkillsKey || entry.name == kPracticeUntilKey) {
        return applyPracticeKey(entry, options);
    }
    const OptionEntry* option = optionNamed(kOptions, entry.name);
    if (option == nullptr) {
        return fillNamed(tr("unknown option '{option}'"), {{"option", std::string(entry.name)}});
    }
    // Asked before the value is looked at, so "worksheet" with no number is told that it belongs
    // on the command line, not that a value is missing.
    if (isForTheCommandLineOnly(option->code)) {
        return aboutOption(entry.name, tr("option '{option}' is for the command line only"));
    }
    if (option->takesValue && entry.value.value_or("").empty()) {
        return aboutOption(entry.name, tr("option '{option}' needs a value"));
    }
    // Even "explain =" is refused, since the "=" alone gives the entry a value, though an empty
    // one. Only the bare name turns a switch on.
    if (!option->takesValue && entry.value) {
        return aboutOption(entry.name, tr("option '{option}' takes no value"));
    }
    // "%u" and "%%" are replaced only in names from a file; a name from the command line reaches
    // apply as typed. Both options take a value, so the check above has made sure that
    // `entry.value` is there to read.
    if (option->code == kRecords || option->code == kLog) {
        const auto expanded = expandLoginName(*entry.value, loginName);
        if (const auto* error = std::get_if<ExpansionError>(&expanded)) {
            // The message shows the value as the file has it, before any replacement, so that its
            // writer can find it.
            return badValue(tr("invalid value '{value}' for --{option}: {reason}"), entry.name,
                            *entry.value, {{"reason", error->reason}});
        }
        return apply(option->code, std::get<std::string>(expanded), options);
    }
    return apply(option->code, entry.value.value_or(""), options);
}

}  // namespace

// N_ only marks the text for translation; whoever prints it has to look the translation up. The
// limits are written out by hand here, while the error messages take theirs from the constants, so
// a changed limit has to be changed here as well.
const char* const kDrillHelp =
    N_("Usage: mixdrill [OPTION]...\n"
       "A drill in adding and subtracting fractions written as mixed numbers.\n"
       "Asks for a name, then gives timed tests of ten problems; each test's record\n"
       "is appended to records.txt in the working directory.\n"
       "\n"
       "Problems:\n"
       "      --problems N     N problems a test (1 to 100; 10 by default)\n"
       "      --range LO-HI    numerators and denominators from LO to HI (1 to 99)\n"
       "      --add-only       only additions\n"
       "      --subtract-only  only subtractions\n"
       "      --no-negative    no problem whose result is below zero\n"
       "      --seed N         the same problems for the same N and settings\n"
       "Teaching:\n"
       "      --explain        show why a reply is wrong, and the working\n"
       "      --review         problems like the missed ones before the report\n"
       "      --practice       each test chosen for the learner's weakest skills, from\n"
       "                       the log, until each is mastered (needs --log)\n"
       "      --hints          after a wrong first reply, a hint and a second try\n"
       "      --pictures       with --explain or --hints, draw fractions as bars\n"
       "      --levels         show the learner's level in each skill, from the --log,\n"
       "                       and exit; the name is asked for, or given by --learner\n"
       "Files:\n"
       "      --records FILE   the records log (records.txt by default)\n"
       "      --log FILE       append every answered problem to FILE (JSON Lines);\n"
       "                       with --review, earlier misses come back\n"
       "      --worksheet N    print N problems and their answers for paper, and exit;\n"
       "                       with --practice, toward the weak skills of --learner\n"
       "                       NAME, or of every learner of --class LIST, in the\n"
       "                       --log FILE or every per-problem log of a folder\n"
       "      --no-config      read no configuration file\n"
       "\n"
       "  -h, --help           show this help and exit\n"
       "  -V, --version        show the version and exit\n"
       "\n"
       "Options are read from /etc/mixdrill/mixdrill.conf, then\n"
       "~/.config/mixdrill/mixdrill.conf (or the one file MIXDRILL_CONFIG names),\n"
       "then the command line; a later setting overrides an earlier one.\n"
       "With no options and no configuration the drill runs as it always has.\n"
       "\n"
       "Exit status: 0 when the drill ends, 1 when --worksheet, --levels, --help or\n"
       "--version cannot write its output or --levels cannot read the log, 2 when the\n"
       "command line or a configuration file is wrong or a configuration file cannot\n"
       "be read.\n");

// Neither parseDrillOptions nor applyConfigEntries asks this, as "pictures" may stand in a file
// and --hints on the command line. The answer holds only once every source has been applied.
std::optional<UsageError> picturesWithoutTeaching(const DrillOptions& options) {
    if (options.pictures && !options.explain && !options.hints) {
        return UsageError{tr("--pictures needs --explain or --hints")};
    }
    return std::nullopt;
}

// `earlier` is what the configuration files set, or the defaults. It is taken by value, and an
// error gives back no options at all, so a half-read command line never reaches the caller.
std::variant<DrillOptions, UsageError> parseDrillOptions(const std::vector<std::string>& args,
                                                         DrillOptions earlier) {
    DrillOptions options = std::move(earlier);
    const Operations earlierOperations = startSource(options);
    const auto operands = readOptions(
        "mixdrill", args, kOptions,
        [&](std::size_t code, std::string_view value) { return apply(code, value, options); });
    // Run before the result is looked at; when there was an error, `options` is dropped anyway.
    endSource(options, earlierOperations);
    if (const auto* error = std::get_if<UsageError>(&operands)) {
        return *error;
    }
    // The drill takes no operands, so a single stray word is an error, and only the first is
    // named.
    if (const auto& words = std::get<std::vector<std::string>>(operands); !words.empty()) {
        return UsageError{
            fillNamed(tr("unexpected argument '{argument}'"), {{"argument", words.front()}})};
    }
    return options;
}

// Call it once for each file, in reading order: each call counts as one source, so two files may
// choose different operations but one file may not. After an error the entries before the faulty
// one stay applied and the earlier choice of operations is not put back, so the caller should give
// up `options`, as configuredClassSkills does.
std::optional<ConfigLineError> applyConfigEntries(const std::vector<ConfigEntry>& entries,
                                                  DrillOptions& options,
                                                  const LoginNameSource& loginName) {
    const Operations earlierOperations = startSource(options);
    // Entries are applied in the file's order, so of "seed = 1" and a later "seed = 2" the second
    // holds.
    for (const ConfigEntry& entry : entries) {
        if (auto error = applyEntry(entry, options, loginName)) {
            // applyEntry knows only what is wrong; the line number kept by the parser is joined to
            // it here.
            return ConfigLineError{entry.line, std::move(*error)};
        }
    }
    endSource(options, earlierOperations);
    return std::nullopt;
}

}  // namespace mixdrill
