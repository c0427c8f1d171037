#include "quiz/practice_text.h"

#include <algorithm>
#include <string_view>

#include "console/format_text.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

// A skill as a learner says it, in every line the learner reads of it
// (the configuration and the per-problem log keep the log's words).
std::string_view plainWordOf(Skill skill) {
    switch (skill) {
        case Skill::kLikeDenominators:
            return "same bottom numbers";
        case Skill::kUnlikeDenominators:
            return "different bottom numbers";
        case Skill::kBorrowing:
            return "borrowing";
        case Skill::kCarrying:
            return "carrying";
        case Skill::kNegativeResult:
            return "answers below zero";
        case Skill::kWholeNumberOperand:
            return "problems with a whole number";
        case Skill::kWholeNumberResult:
            return "answers that are whole numbers";
        case Skill::kLowestTerms:
            return "lowest terms";
    }
    return "";
}

// "borrowing: now familiar, 8 of your last 10 right"
std::string levelChange(Skill skill, Level before, const MasteryRecord& now) {
    const SkillLevel level = now.levelOf(skill);
    const int right = now.recentRight(skill);
    const std::string counted = level.answers >= kRecentAnswers
                                    ? formatText("%d of your last %d right", right, kRecentAnswers)
                                    : formatText("%d of %d right so far", right, level.answers);
    std::string line(plainWordOf(skill));
    line.append(level.level < before ? ": back to " : ": now ").append(levelWord(level.level));
    return line + ", " + counted + "\n";
}

}  // namespace

std::string todayLine(const std::vector<FocusSkill>& focus, Level until, std::size_t width) {
    std::string line = "Today: ";
    if (focus.empty()) {
        line.append("keeping ").append(levelWord(until)) += " skills fresh";
    }
    for (const FocusSkill& skill : focus) {
        if (&skill != &focus.front()) {
            line += ", ";
        }
        line.append(plainWordOf(skill.skill)).append(" (").append(levelWord(skill.level)) += ')';
    }
    if (width == 0) {
        return line + '\n';
    }
    return wrapped(line, width, "", "       ");
}

std::string leftOutLine(const std::vector<Skill>& leftOut, std::size_t width) {
    if (leftOut.empty()) {
        return "";
    }
    std::string line = "Left out of practice: ";
    for (const Skill skill : leftOut) {
        if (skill != leftOut.front()) {
            line += ", ";
        }
        line += plainWordOf(skill);
    }
    line += leftOut.size() == 1 ? " (these settings never give it)"
                                : " (these settings never give them)";
    if (width == 0) {
        return line + '\n';
    }
    return wrapped(line, width, "", "       ");
}

std::string levelChangeLines(const SkillLevels& before, const MasteryRecord& now,
                             const std::vector<FocusSkill>& focus) {
    constexpr std::size_t kMostLines = 3;
    std::vector<Skill> changed;
    for (const Skill skill : kAllSkills) {
        if (before.at(static_cast<std::size_t>(skill)).level != now.levelOf(skill).level) {
            changed.push_back(skill);
        }
    }
    // The skills the test was for first, in the order of the focus.
    const auto rank = [&focus](Skill skill) {
        return std::find_if(focus.begin(), focus.end(),
                            [skill](const FocusSkill& f) { return f.skill == skill; }) -
               focus.begin();
    };
    std::stable_sort(changed.begin(), changed.end(),
                     [&rank](Skill a, Skill b) { return rank(a) < rank(b); });
    const std::size_t told = changed.size() <= kMostLines ? changed.size() : kMostLines - 1;
    std::string lines;
    for (std::size_t i = 0; i < told; ++i) {
        lines +=
            levelChange(changed[i], before.at(static_cast<std::size_t>(changed[i])).level, now);
    }
    if (told < changed.size()) {
        lines += formatText("And %d more skills changed too.\n",
                            static_cast<int>(changed.size() - told));
    }
    return lines;
}

}  // namespace mixdrill
