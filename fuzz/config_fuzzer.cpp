// Feeds arbitrary bytes to the drill as a configuration file's text. Every
// setting read must be well formed: a name of no blanks and no "=", a value
// with no blanks at its ends and no line break, line numbers rising within
// the file's lines. A faulty line must be one of the file's. Whatever the
// settings, applying them must leave options the drill can run with.
// Nothing may crash or trip a sanitizer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "config/config_file.h"
#include "config/drill_options.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool isWellFormed(const mixdrill::ConfigEntry& entry) {
    const bool nameIsOneWord =
        !entry.name.empty() && entry.name.find_first_of(" \t=\n") == std::string::npos;
    if (!entry.value) {
        return nameIsOneWord;
    }
    const std::string& value = *entry.value;
    const bool trimmed = value.empty() || (value.find_first_of(" \t") != 0 &&
                                           value.find_last_of(" \t") != value.size() - 1);
    return nameIsOneWord && trimmed && value.find('\n') == std::string::npos;
}

void checkOptions(const mixdrill::DrillOptions& options) {
    require(options.problemCount >= 1 && options.problemCount <= 100);
    require(options.settings.low >= 1 && options.settings.low <= options.settings.high &&
            options.settings.high <= 99);
    require(!options.help && !options.version && !options.worksheet && !options.noConfig);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines =
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto parsed = mixdrill::parseConfigText(text);
    if (const auto* error = std::get_if<mixdrill::ConfigLineError>(&parsed)) {
        require(error->line >= 1 && error->line <= lines && !error->message.empty());
        return 0;
    }
    const auto& entries = std::get<std::vector<mixdrill::ConfigEntry>>(parsed);
    std::size_t lastLine = 0;
    for (const auto& entry : entries) {
        require(isWellFormed(entry) && entry.line > lastLine && entry.line <= lines);
        lastLine = entry.line;
    }
    mixdrill::DrillOptions options;
    if (const auto error = mixdrill::applyConfigEntries(entries, options)) {
        require(error->line >= 1 && error->line <= lines && !error->message.empty());
        return 0;
    }
    checkOptions(options);
    return 0;
}
