/*
 * Prints levels as plain text. The class form builds two tables column by column from one
 * LevelView and hands each to writeTextTable; the learner form is a single line. Both word a level
 * through levelText, so it reads the same in the grid and in the line.
 */
#include "progress/levels_output.h"

#include <string>
#include <string_view>
#include <vector>

#include "progress/text_table.h"

namespace mixdrill {
namespace {

constexpr std::string_view kIndent = "  ";

// "familiar 8": the level, and the answers it was judged from; "not
// started" alone.
std::string levelText(const SkillLevel& level) {
    // A copy is made because levelWord's result has to be joined to other text with +.
    const std::string word(levelWord(level.level));
    return level.answers == 0 ? word : word + " " + std::to_string(level.answers);
}

// The width is carried apart from the text, so the indent has to be added to both; with the text
// alone lengthened, the table would be laid out for a cell two columns narrower.
DisplayText indented(const DisplayText& shown) {
    return {std::string(kIndent) + shown.text, shown.width + kIndent.size()};
}

void writeLevelGrid(std::ostream& out, const LevelView& view, bool utf8) {
    out << kIndent << "level per learner and skill (with the answers counted):\n";
    // The first column holds the learners, and its heading takes the same indent as its cells so
    // that they line up.
    std::vector<TextColumn> columns = {{std::string(kIndent) + "learner", false, 0, {}}};
    for (const Skill skill : view.skills) {
        columns.push_back({std::string(wordOf(skill)), false, 0, {}});
    }
    for (const LevelView::Row& row : view.rows) {
        columns[0].cells.push_back(indented(displayText(row.learner, utf8)));
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // Cell i belongs in column i + 1, since column 0 is taken by the names. Each row adds
            // one cell to each column, which keeps the columns equally long.
            columns[i + 1].cells.push_back(plainCell(levelText(row.cells[i])));
        }
    }
    writeTextTable(out, std::move(columns), 0);
}

void writeLevelCounts(std::ostream& out, const LevelView& view) {
    out << kIndent << "learners at each level per skill:\n";
    std::vector<TextColumn> columns = {{std::string(kIndent) + "skill", false, 0, {}}};
    // Here the levels are the columns and the skills the rows, the other way round from
    // view.counts, which is indexed by skill first.
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        columns.push_back({std::string(levelWord(static_cast<Level>(level))), true, 0, {}});
    }
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        columns[0].cells.push_back(
            plainCell(std::string(kIndent) + std::string(wordOf(view.skills[i]))));
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            columns[level + 1].cells.push_back(plainCell(std::to_string(view.counts[i].at(level))));
        }
    }
    writeTextTable(out, std::move(columns), 0);
}

}  // namespace

void writeClassLevels(std::ostream& out, const LevelView& view, bool utf8) {
    // With no skill in use there would be nothing but names to show, so both tables and their
    // headings are left out.
    if (view.skills.empty()) {
        return;
    }
    writeLevelGrid(out, view, utf8);
    writeLevelCounts(out, view);
}

void writeLearnerLevels(std::ostream& out, const SkillLevels& levels) {
    std::string text;
    for (const Skill skill : kAllSkills) {
        const SkillLevel& level = levels.at(static_cast<std::size_t>(skill));
        if (level.answers > 0) {
            // The separator goes before each entry but the first, which is known by the text still
            // being empty.
            text.append(text.empty() ? "" : ", ")
                .append(wordOf(skill))
                .append(" ")
                .append(levelText(level));
        }
    }
    // The line is printed even without any answers, and then reads "levels: none yet".
    out << kIndent << "levels: " << (text.empty() ? "none yet" : text) << '\n';
}

}  // namespace mixdrill
