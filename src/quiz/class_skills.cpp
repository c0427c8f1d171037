/*
 * Reads the files in order into one set of options, so a later file's settings go over an earlier
 * one's, and returns the practice skills left at the end.
 */
#include "quiz/class_skills.h"

#include <variant>

#include "quiz/drill_options.h"

namespace mixdrill {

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
        // A true result here means a faulty entry.
        if (entries == nullptr || applyConfigEntries(*entries, options)) {
            return {};
        }
    }
    return options.practiceGoal.skills;
}

}  // namespace mixdrill
