#include "config/class_skills.h"

#include <optional>
#include <string>
#include <variant>

#include "config/drill_options.h"

namespace mixdrill {

namespace {

// A login name for "%u" in a log's name: the summary reads the files as any
// pupil's drill reads them, whichever account it is, and needs no log's name.
std::optional<std::string> anyLoginName() {
    return "pupil";
}

}  // namespace

std::vector<Skill> configuredClassSkills(const std::vector<ConfigFile>& files) {
    DrillOptions options;
    for (const ConfigFile& file : files) {
        const ConfigRead read = readConfigFile(file);
        if (read.error) {
            return {};
        }
        if (!read.text) {
            continue;
        }
        const auto parsed = parseConfigText(*read.text);
        const auto* entries = std::get_if<std::vector<ConfigEntry>>(&parsed);
        if (entries == nullptr || applyConfigEntries(*entries, options, anyLoginName)) {
            return {};
        }
    }
    return options.practiceGoal.skills;
}

}  // namespace mixdrill
