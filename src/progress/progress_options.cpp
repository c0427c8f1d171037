#include "progress/progress_options.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/option_loop.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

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
};

constexpr std::array<OptionSpec, 10> kOptions = {{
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

std::optional<std::string> applyValue(std::size_t code, std::string_view value,
                                      ProgressOptions& options) {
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
                return std::string{"--width needs a number of columns from 20 to 1000, not '" +
                                   std::string(value) + "'"};
            }
            return std::nullopt;
        default: {
            const auto day = parseIsoDate(value);
            const bool since = code == kSince;
            if (!day) {
                return std::string{std::string(since ? "--since" : "--until") +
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
    ProgressOptions options;
    OutputChoice output;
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
    if (auto* error = std::get_if<UsageError>(&operands)) {
        return std::move(*error);
    }
    if (!oneOutput) {
        return UsageError{output.names + " cannot go together"};
    }
    if (options.since && options.until && options.until->dayKey() < options.since->dayKey()) {
        return UsageError{"--until " + options.until->dateText() + " is before --since " +
                          options.since->dateText()};
    }
    options.output = output.chosen.value_or(options.learner ? Output::kTests : Output::kTable);
    options.files = std::move(std::get<std::vector<std::string>>(operands));
    if (options.files.empty()) {
        options.files.emplace_back(kRecordsFileName);
    }
    return options;
}

}  // namespace mixdrill
