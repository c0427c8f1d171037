/*
 * Turns the words given for a practice goal into skills and a level, and expands a goal that names
 * no skills into the full list. Both parsers return nullopt for input they reject, so a caller
 * gets a complete value or none, never a partial list.
 */
#include "config/practice_goal.h"

#include <algorithm>

namespace mixdrill {
namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::vector<Skill> goalSkills(const PracticeGoal& goal) {
    if (goal.skills.empty()) {
        return {kAllSkills.begin(), kAllSkills.end()};
    }
    return goal.skills;
}

std::optional<std::vector<Skill>> skillListNamed(std::string_view text) {
    std::vector<Skill> skills;
    while (true) {
        const std::size_t comma = text.find(',');
        // With no comma left, `comma` is npos and substr takes the whole rest, so the last skill
        // needs no case of its own.
        const auto skill = skillNamed(trimmed(text.substr(0, comma)));
        if (!skill || std::find(skills.begin(), skills.end(), *skill) != skills.end()) {
            return std::nullopt;
        }
        skills.push_back(*skill);
        if (comma == std::string_view::npos) {
            return skills;
        }
        text.remove_prefix(comma + 1);
    }
}

std::optional<Level> goalLevelNamed(std::string_view word) {
    const auto level = levelNamed(word);
    // The not-started level is refused even when its word is known: it cannot be a goal.
    if (!level || *level == Level::kNotStarted) {
        return std::nullopt;
    }
    return level;
}

}  // namespace mixdrill
