/*
 * Writes a learner's report on their skills: an opening line, then an indented entry for each
 * skill with its level and, where a check is planned, when that comes. Each entry is put together
 * as one text before it is broken into lines, so its sentences run on within the width. A learner
 * without any answers gets the opening alone, in a wording that asks them to do a test first.
 */
#include "quiz/levels_text.h"

#include <algorithm>

#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "quiz/practice_text.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

// What the level says, a whole sentence after the skill's name.
std::string levelSentence(Skill skill, const SkillLevel& level) {
    const std::string word(plainWordOf(skill));
    // Looked at before the level, so a stuck skill gets this longer text whatever its level is;
    // the level's word is then filled into the sentence.
    if (level.stuck) {
        return fillNamed(
            tr("{skill}: {level}. This one is hard for you just now, and that is all right. "
               "Next time you practise, the drill shows you one worked out step by step before "
               "the next one of these: read each step, then try your own. You can ask your "
               "teacher to do one with you too."),
            {{"skill", word}, {"level", translatedWord(levelWord(level.level))}});
    }
    switch (level.level) {
        case Level::kNotStarted:
            return fillNamed(tr("{skill}: not started yet."), {{"skill", word}});
        case Level::kPractising:
            return fillNamed(tr("{skill}: practising. Keep going!"), {{"skill", word}});
        case Level::kFamiliar:
            return fillNamed(tr("{skill}: familiar. You are nearly there!"), {{"skill", word}});
        case Level::kMastered:
            return fillNamed(tr("{skill}: mastered. Well done!"), {{"skill", word}});
        case Level::kKept:
            return fillNamed(tr("{skill}: kept. You still knew it days later, so it is yours!"),
                             {{"skill", word}});
    }
    // Reached only by a value outside the named levels, as each of those returns above.
    return "";
}

// When a mastered skill comes back to check that it is still known.
std::string checkSentence(std::int64_t due, std::int64_t today) {
    // With today as day 20008 and the check due on day 20010, this is 2 and the text says "in 2
    // days". A check that is overdue gives a number below zero and reads like one due today.
    const std::int64_t days = due - today;
    if (days <= 0) {
        return tr("It is back for a check now.");
    }
    if (days == 1) {
        return tr("It comes back tomorrow for a check.");
    }
    // Held to what an int can carry, since %d prints one. The same number then chooses the plural
    // form and is printed, so the two agree.
    const int shown = static_cast<int>(std::min<std::int64_t>(days, INT32_MAX));
    return formatText(
        trn("It comes back in %d day for a check.", "It comes back in %d days for a check.",
            static_cast<unsigned long>(shown)),
        shown);
}

// The opening line: to the learner by name, or to no name when none was
// given (an empty reply to the question), so that no line starts ", ".
std::string openingText(std::string_view name, bool anyAnswers, std::size_t width) {
    // A name of spaces alone counts as no name, just like an empty one.
    const bool named = name.find_first_not_of(' ') != std::string_view::npos;
    // Each case has a whole sentence of its own, because leaving out the name also changes the
    // capital letter at the start.
    const char* sentence = nullptr;
    if (anyAnswers) {
        sentence = named ? tr("{name}, here is how you are doing with each kind of problem:")
                         : tr("Here is how you are doing with each kind of problem:");
    } else {
        sentence = named ? tr("{name}, there are no answers of yours in this log yet. Do a test, "
                              "then look again!")
                         : tr("There are no answers of yours in this log yet. Do a test, then "
                              "look again!");
    }
    // The name goes in before the text is wrapped, so that its length counts towards the width.
    return wrapped(fillNamed(sentence, {{"name", std::string(name)}}), width, "", "");
}

}  // namespace

std::string levelsText(std::string_view name, const SkillLevels& levels, std::int64_t today,
                       std::size_t width) {
    const bool anyAnswers = std::any_of(levels.begin(), levels.end(),
                                        [](const SkillLevel& level) { return level.answers > 0; });
    // Without this, a new learner would get a list in which no skill has an answer behind it.
    if (!anyAnswers) {
        return openingText(name, false, width);
    }
    std::string text = openingText(name, true, width) + "\n";
    for (const Skill skill : kAllSkills) {
        // The list follows kAllSkills, but a level is found by its skill's own number, so the
        // levels must be stored in the order of those numbers.
        const SkillLevel& level = levels.at(static_cast<std::size_t>(skill));
        std::string said = levelSentence(skill, level);
        // A skill without a due day gets its level sentence only.
        if (level.dueDay) {
            said += ' ';
            said += checkSentence(*level.dueDay, today);
        }
        text += wrapped(said, width, "  ", "    ");
    }
    return text;
}

}  // namespace mixdrill
