/*
 * Writes the levels part of an HTML page: a legend, a grid of learners by skills, and a table of
 * counts. One LevelView is built from the summary and shared by both tables, so they agree on
 * skills and learners. Colours come from class names in kLooks, which kLevelsStyle gives their
 * backgrounds; the names in the two have to match.
 */
#include "progress/levels_section.h"

#include <array>
#include <string>

#include "problems/mastery.h"
#include "progress/html_text.h"
#include "progress/level_view.h"

namespace mixdrill {
namespace {

// Each level's class on the page and what it means, in the order of Level.
struct LevelLook {
    std::string_view name;
    std::string_view meaning;
};
// Looked up by a level's number, so the entries must stay in the order of Level. The ranges follow
// from the thresholds: familiar starts at 7 right and mastered at 9, which leaves 7 and 8 for
// familiar.
constexpr std::array<LevelLook, kLevelCount> kLooks = {{
    {"level-not-started", "no answers counted yet"},
    {"level-practising", "fewer than 7 of the last 10 right"},
    {"level-familiar", "7 or 8 of the last 10 right"},
    {"level-mastered", "9 or 10 of the last 10 right"},
}};
// The meanings above hold these figures as text. Changing a threshold stops the build here until
// the wording is changed with it.
static_assert(kRecentAnswers == 10 && kRightForFamiliar == 7 && kRightForMastered == 9,
              "the legend names the figures");

const LevelLook& lookOf(Level level) {
    return kLooks.at(static_cast<std::size_t>(level));
}

std::string levelName(std::size_t level) {
    return std::string(levelWord(static_cast<Level>(level)));
}

void writeLegend(std::ostream& out) {
    out << "<p class=\"level-legend\">Levels, from each skill's latest answers:";
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << " <span class=\"" << kLooks.at(level).name << "\">" << levelName(level) << ": "
            << kLooks.at(level).meaning << "</span>";
    }
    out << "</p>\n";
}

// The learner's name comes from the logs or the class list, so it goes through html() before it is
// put into the markup, as the skill words do.
void writeGrid(std::ostream& out, const LevelView& view) {
    out << "<table class=\"levels-grid\">\n<caption>Level per learner and skill, with the "
           "answers counted</caption>\n<thead><tr><th>learner</th>";
    for (const Skill skill : view.skills) {
        out << "<th>" << html(wordOf(skill)) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const LevelView::Row& row : view.rows) {
        out << "<tr><td>" << html(row.learner) << "</td>";
        for (const SkillLevel& cell : row.cells) {
            out << "<td class=\"" << lookOf(cell.level).name << "\">" << levelWord(cell.level);
            // A cell without counted answers shows its word alone, not a 0 beside it.
            if (cell.answers > 0) {
                out << " <span class=\"counted\">" << cell.answers << "</span>";
            }
            out << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeCounts(std::ostream& out, const LevelView& view) {
    out << "<table class=\"level-counts\">\n<caption>Learners at each level per skill</caption>\n"
           "<thead><tr><th>skill</th>";
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << "<th class=\"" << kLooks.at(level).name << "\">" << levelName(level) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        out << "<tr><td>" << html(wordOf(view.skills[i])) << "</td>";
        // The inner array is in the order of Level, the same order the heading cells were written
        // in, so each number falls under its level.
        for (const int count : view.counts[i]) {
            out << "<td class=\"number\">" << count << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

}  // namespace

// The extern declaration in the header is what gives this constant external linkage; a const at
// namespace scope would otherwise be private to its source file. The "td." selectors are more
// specific than a bare td or a single class, so a cell's colour holds against such rules wherever
// they stand in the style sheet.
const std::string_view kLevelsStyle =
    "td.level-not-started,.level-not-started{background:#e0e0e0}"
    "td.level-practising,.level-practising{background:#ffb74d}"
    "td.level-familiar,.level-familiar{background:#81d4fa}"
    "td.level-mastered,.level-mastered{background:#26a69a}"
    ".level-legend span{display:inline-block;padding:0 .5em;margin-right:.5em}"
    "span.counted{font-size:85%;color:#424242}"
    // A skill's name heads a narrow column of levels.
    "table.levels-grid th{white-space:normal}";

void writeLevelsSection(std::ostream& out, const LearnerSummary& summary) {
    const LevelView view = levelView(summary);
    // Tested before anything is written, so a page without answers gets no empty section or lone
    // heading.
    if (view.skills.empty()) {
        return;
    }
    out << "<section class=\"levels\">\n<h2>Levels</h2>\n";
    writeLegend(out);
    writeGrid(out, view);
    writeCounts(out, view);
    out << "</section>\n";
}

}  // namespace mixdrill
