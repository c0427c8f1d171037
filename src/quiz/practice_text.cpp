/*
 * Builds the text a learner reads around a practice test: which skills it is for, which skills the
 * settings leave out, and how levels moved once it is done. Nothing here prints or keeps state;
 * each function returns a string, empty when there is nothing to tell. Skills are put into words
 * by one shared function and sentences go through the translation calls, so wording stays alike
 * from line to line.
 */
#include "quiz/practice_text.h"

#include <algorithm>
#include <string_view>

#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

// The width a level's line is kept to, its translations' included.
constexpr std::size_t kLevelLineColumns = 80;

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a skill added
// without words. The empty return serves only a value outside those listed.
std::string_view plainWordOf(Skill skill) {
    switch (skill) {
        case Skill::kLikeDenominators:
            return tr("same bottom numbers");
        case Skill::kUnlikeDenominators:
            return tr("different bottom numbers");
        case Skill::kBorrowing:
            return tr("borrowing");
        case Skill::kCarrying:
            return tr("carrying");
        case Skill::kNegativeResult:
            return tr("answers below zero");
        case Skill::kWholeNumberOperand:
            return tr("problems with a whole number");
        case Skill::kWholeNumberResult:
            return tr("answers that are whole numbers");
        case Skill::kLowestTerms:
            return tr("lowest terms");
    }
    return "";
}

namespace {

// "borrowing: now familiar, 8 of your last 10 right"
std::string levelChange(Skill skill, Level before, const MasteryRecord& now) {
    const SkillLevel level = now.levelOf(skill);
    const int right = now.recentRight(skill);
    // With exactly kRecentAnswers answers the wording already speaks of the last ones; below that,
    // the count is out of all answers so far, as in 2 right of 3.
    const std::string counted =
        level.answers >= kRecentAnswers
            ? formatText(tr("%d of your last %d right"), right, kRecentAnswers)
            : formatText(tr("%d of %d right so far"), right, level.answers);
    // The comparison relies on Level's values rising from weakest to strongest. Equal levels would
    // read as "now", but the caller passes only skills whose level changed.
    return wrapped(fillNamed(level.level < before ? tr("{skill}: back to {level}, {counted}")
                                                  : tr("{skill}: now {level}, {counted}"),
                             {{"skill", std::string(plainWordOf(skill))},
                              {"level", translatedWord(levelWord(level.level))},
                              {"counted", counted}}),
                   kLevelLineColumns, "", "    ");
}

}  // namespace

std::string todayLine(const std::vector<FocusSkill>& focus, Level until, std::size_t width) {
    std::string skills;
    if (focus.empty()) {
        skills = fillNamed(tr("keeping {level} skills fresh"),
                           {{"level", translatedWord(levelWord(until))}});
    }
    for (const FocusSkill& skill : focus) {
        // Comparing addresses tells the first element by its place, whatever its value, so the
        // comma goes before every later one.
        if (&skill != &focus.front()) {
            skills += ", ";
        }
        skills +=
            fillNamed(tr("{skill} ({level})"), {{"skill", std::string(plainWordOf(skill.skill))},
                                                {"level", translatedWord(levelWord(skill.level))}});
    }
    const std::string line = fillNamed(tr("Today: {skills}"), {{"skills", skills}});
    if (width == 0) {
        return line + '\n';
    }
    // Seven spaces are the length of "Today: ", which sets later lines under the first skill.
    return wrapped(line, width, "", "       ");
}

std::string leftOutLine(const std::vector<Skill>& leftOut, std::size_t width) {
    if (leftOut.empty()) {
        return "";
    }
    std::string skills;
    for (const Skill skill : leftOut) {
        // This compares values, not places, so the list must not repeat its first skill, or the
        // comma before the repeat is lost.
        if (skill != leftOut.front()) {
            skills += ", ";
        }
        skills += plainWordOf(skill);
    }
    const std::string line = fillNamed(
        trn("Left out of practice: {skills} (these settings never give it)",
            "Left out of practice: {skills} (these settings never give them)", leftOut.size()),
        {{"skills", skills}});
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
        // A skill outside the focus ranks as focus.size(), after all focus skills: with two in
        // focus the ranks are 0, 1, and 2 for the rest.
        return std::find_if(focus.begin(), focus.end(),
                            [skill](const FocusSkill& f) { return f.skill == skill; }) -
               focus.begin();
    };
    // The sort must be stable: skills of equal rank keep the order of kAllSkills, and with an
    // empty focus nothing moves.
    std::stable_sort(changed.begin(), changed.end(),
                     [&rank](Skill a, Skill b) { return rank(a) < rank(b); });
    // Three changes are all told. With four, two are told and the last line counts the other 2, so
    // that line never speaks of a single skill.
    const std::size_t told = changed.size() <= kMostLines ? changed.size() : kMostLines - 1;
    std::string lines;
    for (std::size_t i = 0; i < told; ++i) {
        lines +=
            levelChange(changed[i], before.at(static_cast<std::size_t>(changed[i])).level, now);
    }
    if (told < changed.size()) {
        lines += formatText(trn("And %d more skills changed too.\n",
                                "And %d more skills changed too.\n", changed.size() - told),
                            static_cast<int>(changed.size() - told));
    }
    return lines;
}

}  // namespace mixdrill
