/*
 * Writes the skills report as plain text: the class first, then a block for each learner with
 * answers. writeSkillsReport settles which report is possible, and the helpers each print a
 * section from figures worked out by classView, levelView and SkillStats. Names and words from the
 * logs pass through displayText with the utf8 flag. Tables are filled column by column, so each
 * row must add one cell to every column before writeTextTable gets them.
 */
#include "progress/skills_output.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/format_text.h"
#include "progress/class_view.h"
#include "progress/hint_figures.h"
#include "progress/level_view.h"
#include "progress/levels_output.h"
#include "progress/review_outcome_output.h"
#include "progress/text_table.h"

namespace mixdrill {
namespace {

constexpr std::size_t kMostListed = 3;
constexpr std::string_view kIndent = "  ";

// "no regrouping (3), wrong sign (1)"
std::string countedList(const std::vector<SkillStats::Counted>& counted, bool utf8) {
    std::string text;
    for (const auto& [what, count] : counted) {
        // The separator depends on the text so far: it is empty only before the first entry, as
        // each entry adds at least its count in brackets.
        text += text.empty() ? "" : ", ";
        text += displayText(what, utf8).text + " (" + std::to_string(count) + ")";
    }
    return text.empty() ? "none" : text;
}

void writeSkillTable(std::ostream& out, const std::vector<SkillStats::Skill>& ranked, bool utf8) {
    std::vector<TextColumn> columns = {
        {std::string(kIndent) + "skill", false, 0, {}},
        {"answers", true, 0, {}},
        {"right", true, 0, {}},
        {"accuracy", true, 0, {}},
    };
    for (const auto& [skill, tally] : ranked) {
        const DisplayText shown = displayText(skill, utf8);
        // The cell carries its width apart from its text, since UTF-8 text can hold more bytes
        // than it shows characters. The indent is part of the text, so its length is added to the
        // width as well.
        columns[0].cells.push_back(
            {std::string(kIndent) + shown.text, shown.width + kIndent.size()});
        columns[1].cells.push_back(plainCell(std::to_string(tally.answers)));
        columns[2].cells.push_back(plainCell(std::to_string(tally.right)));
        columns[3].cells.push_back(plainCell(std::to_string(tally.accuracy()) + "%"));
    }
    writeTextTable(out, std::move(columns), 0);
}

// "a, b, c", or "none".
std::string nameList(const std::vector<std::string>& names, bool utf8) {
    std::string text;
    for (const std::string& name : names) {
        text.append(text.empty() ? "" : ", ").append(displayText(name, utf8).text);
    }
    return text.empty() ? "none" : text;
}

// Those on the class list with nothing in the logs, when there is a list.
void writeNotStarted(std::ostream& out, const LearnerSummary& summary, bool utf8) {
    // Without a class list the line is left out altogether, since "none" would claim that everyone
    // on a list had started.
    if (summary.hasClassList()) {
        out << kIndent << "not started: " << nameList(summary.notStartedLearners(), utf8) << '\n';
    }
}

// "improper fraction (6, 1 learner)"
std::string classMistakes(const std::vector<ClassView::MistakeRow>& rows, bool utf8) {
    std::string text;
    for (const ClassView::MistakeRow& row : rows) {
        text.append(text.empty() ? "" : ", ").append(displayText(row.mistake, utf8).text);
        text.append(" (").append(std::to_string(row.count)).append(", ");
        // countText gets the number together with the noun, so that one learner and several can be
        // worded differently.
        text.append(countText(static_cast<std::size_t>(row.learners), "learner")).append(")");
    }
    return text.empty() ? "none" : text;
}

// One row per learner, one column per skill, as on the page; "-" where a
// learner has too few answers in a skill to tell.
void writeSkillGrid(std::ostream& out, const ClassView& view, bool utf8) {
    out << kIndent << "accuracy per learner and skill (- under " << SkillStats::kFewestForWeakest
        << " answers):\n";
    std::vector<TextColumn> columns = {{std::string(kIndent) + "learner", false, 0, {}}};
    for (const auto& skill : view.skills) {
        // Skill columns are added in the order of view.skills, the same order the cells of each
        // grid row must have.
        columns.push_back({displayText(skill.first, utf8).text, true, 0, {}});
    }
    for (const ClassView::GridRow& row : view.grid) {
        const DisplayText shown = displayText(row.learner, utf8);
        columns[0].cells.push_back(
            {std::string(kIndent) + shown.text, shown.width + kIndent.size()});
        // Cell i belongs to skill i and goes in column i + 1, because column 0 holds the names. A
        // row with more cells than view.skills would index past the columns.
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const auto& cell = row.cells[i];
            // An unset cell still prints "-": skipping it would move the figures of later learners
            // up into the wrong row.
            columns[i + 1].cells.push_back(
                plainCell(cell ? std::to_string(cell->accuracy()) + "%" : "-"));
        }
    }
    writeTextTable(out, std::move(columns), 0);
}

void writeClassSkills(std::ostream& out, const LearnerSummary& summary, bool utf8) {
    // One view serves the re-teach list, skill table, mistakes and grid, so these sections rest on
    // the same figures.
    const ClassView view = classView(summary);
    out << "Class: " << countText(static_cast<std::size_t>(view.answers), "answer") << '\n'
        << kIndent << "re-teach: " << nameList(view.reteach, utf8) << '\n';
    writeSkillTable(out, view.skills, utf8);
    out << kIndent << "frequent mistakes: " << classMistakes(view.mistakes, utf8) << '\n';
    writeSkillGrid(out, view, utf8);
    writeClassLevels(out, levelView(summary), utf8);
    out << kIndent << "did not practise: " << nameList(summary.absentLearners(), utf8) << '\n';
    writeNotStarted(out, summary, utf8);
}

}  // namespace

void writeLearnerSkills(std::ostream& out, std::string_view name, const LearnerStats& stats,
                        bool utf8) {
    const SkillStats& skills = stats.skills;
    out << displayText(name, utf8).text << ": "
        << countText(static_cast<std::size_t>(skills.answers()), "answer") << '\n';
    writeSkillTable(out, skills.skills(), utf8);
    // This line is printed even without mistakes, as "none", while the one for missed problems
    // appears only when some problem was missed at least twice.
    out << kIndent << "frequent mistakes: " << countedList(skills.topMistakes(kMostListed), utf8)
        << '\n';
    if (const auto missed = skills.mostMissed(kMostListed); !missed.empty()) {
        out << kIndent << "missed most: " << countedList(missed, utf8) << '\n';
    }
    writeLearnerLevels(out, stats.levels.levels());
}

void writeSkillsReport(std::ostream& out, const LearnerSummary& summary, bool utf8) {
    // This test comes before hasAnswers() so that a run without a per-problem log is told which
    // option to use, instead of being reported as a class that gave no answers.
    if (!summary.problemLogRead()) {
        out << "No answers to go by: --skills needs a per-problem log (mixdrill --log FILE).\n";
        return;
    }
    if (!summary.hasAnswers()) {
        // Who did not practise is known all the same.
        out << "Class: no answers " << noAnswersWhere(summary) << '\n'
            << kIndent << "did not practise: " << nameList(summary.absentLearners(), utf8) << '\n';
        writeNotStarted(out, summary, utf8);
        return;
    }
    writeClassSkills(out, summary, utf8);
    for (const auto* learner : summary.learners()) {
        const auto& [name, stats] = *learner;
        // A learner can be in the summary with no counted answers, for example when all their
        // lines were review tries or second tries. They get no block, and no blank line either.
        if (stats.skills.answers() > 0) {
            out << '\n';
            writeLearnerSkills(out, name, stats, utf8);
            writeReviewOutcomeLine(out, stats.review);
            writeHintLine(out, stats.hints);
        }
    }
}

}  // namespace mixdrill
