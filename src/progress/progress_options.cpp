#include "progress/progress_options.h"

#include <getopt.h>

#include <array>
#include <charconv>
#include <string_view>

#include "console/command_line.h"

namespace mixdrill {
namespace {

enum OptionCode : int {
    kHelp = 'h',
    kVersion = 256,
    kCsv,
    kJson,
    kSkills,
    kLearner,
    kSince,
    kUntil,
    kHtml,
    kWidth,
};

constexpr std::array<option, 11> kLongOptions = {{
    {"csv", no_argument, nullptr, kCsv},
    {"help", no_argument, nullptr, kHelp},
    {"html", required_argument, nullptr, kHtml},
    {"json", no_argument, nullptr, kJson},
    {"learner", required_argument, nullptr, kLearner},
    {"since", required_argument, nullptr, kSince},
    {"skills", no_argument, nullptr, kSkills},
    {"until", required_argument, nullptr, kUntil},
    {"version", no_argument, nullptr, kVersion},
    {"width", required_argument, nullptr, kWidth},
    {nullptr, 0, nullptr, 0},
}};

// The narrowest and widest tables asked for.
constexpr std::size_t kFewestColumns = 20;
constexpr std::size_t kMostColumns = 1000;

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
    std::optional<Output> chosen;
    std::string names;

    bool choose(Output output, std::string_view name) {
        if (chosen == output) {
            return true;
        }
        names += names.empty() ? std::string(name) : " and " + std::string(name);
        const bool first = !chosen;
        chosen = output;
        return first;
    }
};

std::optional<UsageError> applyValue(int code, std::string_view value, ProgressOptions& options) {
    switch (code) {
        case kLearner:
            options.learner = value;
            return std::nullopt;
        case kHtml:
            options.html = value;
            return std::nullopt;
        case kWidth:
            options.width = columnCount(value);
            if (!options.width) {
                return UsageError{"--width needs a number of columns from 20 to 1000, not '" +
                                  std::string(value) + "'"};
            }
            return std::nullopt;
        default: {
            const auto day = parseIsoDate(value);
            const bool since = code == kSince;
            if (!day) {
                return UsageError{std::string(since ? "--since" : "--until") +
                                  " needs a date such as 2026-12-14, not '" + std::string(value) +
                                  "'"};
            }
            (since ? options.since : options.until) = day;
            return std::nullopt;
        }
    }
}

}  // namespace

std::variant<ProgressOptions, UsageError> parseProgressOptions(
    const std::vector<std::string>& args) {
    CommandLine line("mixdrill-progress", args);
    ProgressOptions options;
    OutputChoice output;
    bool oneOutput = true;
    CommandLine::startParsing();
    for (int code = 0; (code = getopt_long(line.argc(), line.argv(), ":h", kLongOptions.data(),
                                           nullptr)) != -1;) {
        switch (code) {
            case kHelp:
                options.help = true;
                break;
            case kVersion:
                options.version = true;
                break;
            case kCsv:
                oneOutput = output.choose(Output::kCsv, "--csv") && oneOutput;
                break;
            case kJson:
                oneOutput = output.choose(Output::kJson, "--json") && oneOutput;
                break;
            case kSkills:
                oneOutput = output.choose(Output::kSkills, "--skills") && oneOutput;
                break;
            case kLearner:
            case kSince:
            case kUntil:
            case kHtml:
            case kWidth:
                if (auto error = applyValue(code, optarg, options)) {
                    return *error;
                }
                break;
            case ':':
                return UsageError{"option '" + line.lastWord() + "' needs a value"};
            default:
                return UsageError{line.unknownOption()};
        }
    }
    if (!oneOutput) {
        return UsageError{output.names + " cannot go together"};
    }
    if (options.since && options.until && options.until->dayKey() < options.since->dayKey()) {
        return UsageError{"--until " + options.until->dateText() + " is before --since " +
                          options.since->dateText()};
    }
    options.output = output.chosen.value_or(options.learner ? Output::kTests : Output::kTable);
    options.files = line.operands();
    if (options.files.empty()) {
        options.files.emplace_back("records.txt");
    }
    return options;
}

}  // namespace mixdrill
