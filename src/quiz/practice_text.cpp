/*
 * Builds the lines a learner reads about practice, each string ending in its own newline so that
 * callers can print it as it is. An empty string stands for nothing to say.
 */
#include "quiz/practice_text.h"

namespace mixdrill {

std::string todayLine(const std::vector<FocusSkill>& focus, Level until) {
    if (focus.empty()) {
        return "Today: keeping " + std::string(levelWord(until)) + " skills fresh\n";
    }
    std::string line = "Today: ";
    for (const FocusSkill& skill : focus) {
        // The loop variable is a reference, so its address tells the first entry from the rest.
        if (&skill != &focus.front()) {
            line += ", ";
        }
        line.append(wordOf(skill.skill)).append(" (").append(levelWord(skill.level)) += ')';
    }
    return line + '\n';
}

std::string leftOutLine(const std::vector<Skill>& leftOut) {
    if (leftOut.empty()) {
        return "";
    }
    std::string line = "Left out of practice: ";
    for (const Skill skill : leftOut) {
        // Skills are copied here, so the first is told by its value, which relies on it not coming
        // twice in the list.
        if (skill != leftOut.front()) {
            line += ", ";
        }
        line += wordOf(skill);
    }
    return line + (leftOut.size() == 1 ? " (these settings never give it)\n"
                                       : " (these settings never give them)\n");
}

std::string levelChangeLines(const SkillLevels& before, const SkillLevels& after) {
    std::string lines;
    for (const Skill skill : kAllSkills) {
        // Both sets of levels are indexed by the skill's enum value.
        const auto index = static_cast<std::size_t>(skill);
        if (before.at(index).level != after.at(index).level) {
            lines.append(wordOf(skill)).append(": ").append(levelWord(before.at(index).level));
            lines.append(" \u2192 ").append(levelWord(after.at(index).level)) += '\n';
        }
    }
    return lines;
}

}  // namespace mixdrill
