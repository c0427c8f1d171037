/*
 * Turns the words of a command line into a filled set of options, or into the message for the
 * first thing wrong with them. getopt_long matches each word against a table and gives back a
 * code; flags are set directly, while numbers and ranges go through a checking step that writes to
 * the options only once the value has passed. Conflicts between options and stray operands are
 * looked for after the loop, when all the options have been seen. Nothing is printed here: help
 * and version are only flags for the caller to act on.
 */
#include "quiz/drill_options.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "console/command_line.h"

namespace mixdrill {
namespace {

// The two letters double as short options. The rest start at 256, above any character code, so
// that they cannot clash with a letter or with the ':' and '?' that getopt_long returns.
enum OptionCode : int {
    kHelp = 'h',
    kVersion = 'V',
    kProblems = 256,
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
};

// A null third field makes getopt_long return the fourth, the code. The all-zero last entry ends
// the table and is counted in the 14, so a new option raises that number.
constexpr std::array<option, 14> kLongOptions = {{
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"problems", required_argument, nullptr, kProblems},
    {"range", required_argument, nullptr, kRange},
    {"add-only", no_argument, nullptr, kAddOnly},
    {"subtract-only", no_argument, nullptr, kSubtractOnly},
    {"no-negative", no_argument, nullptr, kNoNegative},
    {"seed", required_argument, nullptr, kSeed},
    {"records", required_argument, nullptr, kRecords},
    {"explain", no_argument, nullptr, kExplain},
    {"review", no_argument, nullptr, kReview},
    {"log", required_argument, nullptr, kLog},
    {"worksheet", required_argument, nullptr, kWorksheet},
    {nullptr, 0, nullptr, 0},
}};

// The limits are also written out in the error message and the help, so change them together.
constexpr int kMostProblems = 100;

// The whole of `text` as a number from `low` to `high`.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text, Number low, Number high) {
    // from_chars skips no spaces and takes no plus sign, and it reports empty or overflowing text
    // as an error. It stops quietly at the first odd character, so "12x" is refused only because
    // the end is compared.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::string badValue(std::string_view option, std::string_view value, std::string_view wanted) {
    return "invalid value '" + std::string(value) + "' for --" + std::string(option) + ": " +
           std::string(wanted);
}

// Applies one option's value; an error message when it is not one.
std::optional<std::string> apply(int code, std::string_view value, DrillOptions& options) {
    switch (code) {
        case kProblems:
        case kWorksheet: {
            // Only the chosen side of the conditional below is evaluated, so --problems never
            // engages the optional worksheet count.
            const auto count = wholeNumber(value, 1, kMostProblems);
            if (!count) {
                return badValue(code == kProblems ? "problems" : "worksheet", value,
                                "give a whole number from 1 to 100");
            }
            (code == kProblems ? options.problemCount : options.worksheet.emplace()) = *count;
            return std::nullopt;
        }
        case kRange: {
            // "3-12" splits at 1 into "3" and "12"; "-5" leaves an empty low end and is refused.
            const std::size_t dash = value.find('-');
            const auto low = wholeNumber(value.substr(0, dash), ProblemSettings::kLowest,
                                         ProblemSettings::kHighest);
            // Without this test npos + 1 would wrap to 0, and a lone "5" would pass as 5-5.
            const auto high = dash == std::string_view::npos
                                  ? std::nullopt
                                  : wholeNumber(value.substr(dash + 1), ProblemSettings::kLowest,
                                                ProblemSettings::kHighest);
            if (!low || !high || *low > *high) {
                return badValue("range", value, "give LO-HI with 1 <= LO <= HI <= 99");
            }
            options.settings.low = *low;
            options.settings.high = *high;
            return std::nullopt;
        }
        case kSeed: {
            // The type is spelled out because 0 and UINT32_MAX would deduce different ones.
            const auto seed = wholeNumber<std::uint32_t>(value, 0, UINT32_MAX);
            if (!seed) {
                return badValue("seed", value, "give a whole number from 0 to 4294967295");
            }
            options.settings.seed = *seed;
            return std::nullopt;
        }
        // A code with no case here passes unchecked, so a new option with a checked value needs a
        // case both here and in the parsing loop.
        default:
            return std::nullopt;
    }
}

}  // namespace

const char* const kDrillHelp =
    "Usage: mixdrill [OPTION]...\n"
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
    "      --review         ask missed problems again before the report\n"
    "Files:\n"
    "      --records FILE   the records log (records.txt by default)\n"
    "      --log FILE       append every answered problem to FILE (JSON Lines);\n"
    "                       with --review, earlier misses come back\n"
    "      --worksheet N    print N problems and their answers for paper, and exit\n"
    "\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "With no options the drill runs as it always has.\n";

// A repeated option keeps its last value. Asking for help does not end the loop, so a bad option
// after --help is still an error.
std::variant<DrillOptions, DrillUsageError> parseDrillOptions(
    const std::vector<std::string>& args) {
    CommandLine line("mixdrill", args);
    DrillOptions options;
    bool addOnly = false;
    bool subtractOnly = false;
    // getopt_long keeps its place in global variables between calls, so this comes before the
    // loop.
    CommandLine::startParsing();
    // The leading colon makes a missing value come back as ':' instead of '?', and keeps
    // getopt_long from printing messages of its own.
    for (int code = 0; (code = getopt_long(line.argc(), line.argv(), ":hV", kLongOptions.data(),
                                           nullptr)) != -1;) {
        switch (code) {
            case kHelp:
                options.help = true;
                break;
            case kVersion:
                options.version = true;
                break;
            case kAddOnly:
                addOnly = true;
                break;
            case kSubtractOnly:
                subtractOnly = true;
                break;
            case kNoNegative:
                options.settings.noNegative = true;
                break;
            case kExplain:
                options.explain = true;
                break;
            case kReview:
                options.review = true;
                break;
            case kRecords:
                options.records = optarg;
                break;
            case kLog:
                options.log = optarg;
                break;
            case kProblems:
            case kRange:
            case kSeed:
            case kWorksheet:
                if (auto error = apply(code, optarg, options)) {
                    return DrillUsageError{*error};
                }
                break;
            case ':':
                return DrillUsageError{"option '" + line.lastWord() + "' needs a value"};
            // getopt_long's '?' lands here: an unknown option, an ambiguous abbreviation, or a
            // value given to a flag, as in --explain=1.
            default:
                return DrillUsageError{line.unknownOption()};
        }
    }
    if (addOnly && subtractOnly) {
        return DrillUsageError{"--add-only and --subtract-only cannot go together"};
    }
    // With the conflict ruled out above, at most one flag is set; neither means both operations.
    options.settings.operations = addOnly        ? Operations::kAddOnly
                                  : subtractOnly ? Operations::kSubtractOnly
                                                 : Operations::kBoth;
    if (const auto operands = line.operands(); !operands.empty()) {
        return DrillUsageError{"unexpected argument '" + operands.front() + "'"};
    }
    return options;
}

}  // namespace mixdrill
