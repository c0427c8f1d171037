/*
 * Turns the words of the command line into a ProgressOptions, or into a UsageError holding the
 * message to show. readOptions is given the option table and a callback; the callback settles the
 * options without a value itself and passes the rest to applyValue, which stores the value or
 * returns the text of the complaint. Rules that span several options are checked once the words
 * have been read, so the order the options come in does not matter to them. Defaults that depend
 * on what was left out are filled in last.
 */
#include "progress/progress_options.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/named_text.h"
#include "console/option_loop.h"
#include "console/translation.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

// These codes tie the rows of kOptions to the switches below. A new option needs a code, a row,
// and a case in the callback or in applyValue.
enum OptionCode : std::size_t {
    kCsv,
    kHelp,
    kHtml,
    kJson,
    kLearner,
    kSince,
    kSkills,
    kUntil,
    kVersion,
    kWidth,
    kClass,
    kMaxLogSize,
    kExclude,
};

// The third value is true for the options whose value applyValue reads. The array's size is
// written out, so a row added without raising it does not compile.
constexpr std::array<OptionEntry, 13> kOptions = {{
    {kCsv, "csv", false},
    {kHelp, "help", false, 'h'},
    {kHtml, "html", true},
    {kJson, "json", false},
    {kLearner, "learner", true},
    {kSince, "since", true},
    {kSkills, "skills", false},
    {kUntil, "until", true},
    {kVersion, "version", false, 'V'},
    {kWidth, "width", true},
    {kClass, "class", true},
    {kMaxLogSize, "max-log-size", true},
    {kExclude, "exclude", true},
}};

// The narrowest and widest tables asked for.
constexpr std::size_t kFewestColumns = 20;
// Both bounds are allowed values. The message for --width in applyValue repeats them in words and
// has to change with them.
constexpr std::size_t kMostColumns = 1000;

// The whole text must be a number within the bounds: "80" gives 80, while "80x" stops early, "19"
// is too small and an empty text has no digits, so each of these gives nothing. A number too large
// for size_t is refused through the error code.
std::optional<std::size_t> columnCount(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < kFewestColumns ||
        value > kMostColumns) {
        return std::nullopt;
    }
    return value;
}

// The one output that --csv, --json and --skills asked for, if any.
struct OutputChoice {
    // The output asked for last, and the option names gathered for the message about a clash.
    std::optional<Output> chosen;
    std::string names;

    // Yields false when a different output was chosen before; asking for the same one twice
    // running is accepted and adds no name. With --csv --json the first call leaves names as
    // "--csv" and yields true, the second makes it "--csv and --json" and yields false.
    bool choose(Output output, std::string_view name) {
        if (chosen == output) {
            return true;
        }
        names = names.empty() ? std::string(name)
                              : fillNamed(tr("{options} and {option}"),
                                          {{"options", names}, {"option", std::string(name)}});
        // Must be read before the next line fills `chosen`.
        const bool first = !chosen;
        chosen = output;
        return first;
    }
};

// "--html needs a file name"
std::string needsFileName(const char* option) {
    return fillNamed(tr("{option} needs a file name"), {{"option", option}});
}

// Yields the message for a refused value, or nothing once the value is stored. A repeated option
// replaces its earlier value, except --exclude, which gathers them.
std::optional<std::string> applyValue(std::size_t code, std::string_view value,
                                      ProgressOptions& options) {
    if ((code == kHtml || code == kClass) && value.empty()) {
        return needsFileName(code == kHtml ? "--html" : "--class");
    }
    switch (code) {
        case kLearner:
            options.learner = value;
            return std::nullopt;
        case kHtml:
            options.html = value;
            return std::nullopt;
        case kClass:
            options.classList = value;
            return std::nullopt;
        case kWidth:
            options.width = columnCount(value);
            // Empty here means the value was refused, since the option was given.
            if (!options.width) {
                return fillNamed(tr("--width needs a number of columns from 20 to 1000, not "
                                    "'{value}'"),
                                 {{"value", std::string(value)}});
            }
            return std::nullopt;
        case kExclude:
            if (value.empty()) {
                return needsFileName("--exclude");
            }
            options.excluded.emplace_back(value);
            return std::nullopt;
        case kMaxLogSize: {
            const auto largest = byteCountNamed(value);
            if (!largest) {
                return fillNamed(
                    tr("--max-log-size needs a size such as 4G, 500M or 100000, not '{value}'"),
                    {{"value", std::string(value)}});
            }
            options.largestLog = *largest;
            return std::nullopt;
        }
        // Only --since and --until are meant to arrive here. Another option with a value but no
        // case of its own would be read as a date.
        default: {
            const auto day = parseIsoDate(value);
            const bool since = code == kSince;
            if (!day) {
                return fillNamed(
                    tr("{option} needs a date such as 2026-12-14, not '{value}'"),
                    {{"option", since ? "--since" : "--until"}, {"value", std::string(value)}});
            }
            (since ? options.since : options.until) = day;
            return std::nullopt;
        }
    }
}

}  // namespace

// By gettext's convention N_ only marks the text for the translators, and the translating is left
// to where it is printed. The extern declaration in the header is what lets other sources link to
// this const pointer.
const char* const kProgressHelp =
    N_("Usage: mixdrill-progress [OPTION]... [FILE]...\n"
       "Summarises the logs that mixdrill writes, per learner: records logs, and\n"
       "per-problem logs (mixdrill --log), told apart by what they hold.\n"
       "Reads records.txt in the working directory when no FILE is given, and\n"
       "standard input for -. A FILE that is a folder stands for every log in it\n"
       "(its regular files named *.txt or *.jsonl). A test found more than once\n"
       "is counted once.\n"
       "\n"
       "  --since DATE    only tests started on DATE (such as 2026-12-07) or later\n"
       "  --until DATE    only tests started on DATE or earlier\n"
       "  --learner NAME  only NAME's tests; alone, list them oldest first\n"
       "  --class LIST    show every learner named in LIST (one name a line), those\n"
       "                  who never practised as not started, and warn of names in\n"
       "                  the logs that LIST does not hold\n"
       "  --skills        each learner's accuracy per skill, frequent mistakes and\n"
       "                  the problems missed most (needs a per-problem log)\n"
       "  --csv           one row per test as CSV, for a spreadsheet\n"
       "  --json          the summary as JSON, for scripts\n"
       "  --html FILE     also write the summary as a web page with charts to FILE\n"
       "  --width N       fit the table in N columns (default: the terminal's)\n"
       "  --exclude FILE  leave FILE out of a folder's logs (repeatable)\n"
       "  --max-log-size SIZE  skip, with a warning, a log larger than SIZE bytes\n"
       "                  (K, M, G and T for 1024 times more each; 4G by default)\n"
       "  -h, --help      show this help and exit\n"
       "  -V, --version   show the version and exit\n"
       "\n"
       "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on a\n"
       "usage error.\n");

std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args) {
    ProgressOptions options;
    OutputChoice output;
    // Once false it stays false, so a later choice that agrees cannot hide an earlier clash.
    bool oneOutput = true;
    const auto take = [&](std::size_t code, std::string_view value) -> std::optional<std::string> {
        switch (code) {
            case kHelp:
                options.help = true;
                return std::nullopt;
            case kVersion:
                options.version = true;
                return std::nullopt;
            case kCsv:
                // choose stands to the left of && so that it runs even after a clash; the other
                // way round, a third output would be missing from the names in the message.
                oneOutput = output.choose(Output::kCsv, "--csv") && oneOutput;
                return std::nullopt;
            case kJson:
                oneOutput = output.choose(Output::kJson, "--json") && oneOutput;
                return std::nullopt;
            case kSkills:
                oneOutput = output.choose(Output::kSkills, "--skills") && oneOutput;
                return std::nullopt;
            default:
                return applyValue(code, value, options);
        }
    };
    auto operands = readOptions("mixdrill-progress", args, kOptions, take);
    // A bad option or value is reported ahead of the checks below, which look at the options as a
    // whole.
    if (auto* error = std::get_if<UsageError>(&operands)) {
        return std::move(*error);
    }
    if (!oneOutput) {
        return UsageError{
            fillNamed(tr("{options} cannot go together"), {{"options", output.names}})};
    }
    // Whole days are compared, and equal ones pass: --since and --until both 2026-12-14 keep that
    // single day.
    if (options.since && options.until && options.until->dayKey() < options.since->dayKey()) {
        return UsageError{fillNamed(
            tr("--until {until} is before --since {since}"),
            {{"until", options.until->dateText()}, {"since", options.since->dateText()}})};
    }
    // An output asked for by name wins over the one --learner implies: --learner alone lists the
    // tests, but --learner with --json gives JSON.
    options.output = output.chosen.value_or(options.learner ? Output::kTests : Output::kTable);
    // The error case has returned above, so the variant holds the file names here and std::get
    // cannot throw.
    options.files = std::move(std::get<std::vector<std::string>>(operands));
    // On success the list of files is therefore never empty.
    if (options.files.empty()) {
        options.files.emplace_back(kRecordsFileName);
    }
    return options;
}

}  // namespace mixdrill
