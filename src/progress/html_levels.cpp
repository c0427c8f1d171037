/*
 * Turns a LevelView into HTML written straight to the caller's stream, as two sections that can be
 * written independently. writeLevelsSection leads to the legend, then the learner grid, then the
 * counts per level, while writeStuckSection asks stuckLearners for its list and writes nothing
 * when that is empty. The view's skills, setForClass, counts and each row's cells are read as
 * parallel sequences, so they must share one order. Levels travel as Level values or as plain
 * indices, and both lead to the same class names, which tie the markup to kLevelsStyle. Translated
 * text follows the character set in force, which writeHtmlReport sets to UTF-8 before calling in.
 */
#include "progress/html_levels.h"

#include <array>
#include <cmath>
#include <string>

#include "console/named_text.h"
#include "console/translation.h"
#include "problems/mastery.h"
#include "progress/html_text.h"
#include "records/local_forms.h"
#include "records/local_time.h"

namespace mixdrill {
namespace {

// "95": a chance as a whole percentage.
std::string percentOf(double chance) {
    // Rounds because a cast alone cuts down: 0.29 * 100 is 28.999... in a double and would show as
    // 28 rather than 29.
    return std::to_string(static_cast<int>(std::lround(chance * 100)));
}

// Each level's class on the page, in the order of Level.
constexpr std::array<std::string_view, kLevelCount> kLevelClasses = {
    "level-not-started", "level-practising", "level-familiar", "level-mastered", "level-kept"};

// What each level means, worded from the mastery model's own figures.
std::string meaningOf(std::size_t level) {
    // kKept leaves the switch for the final return, so a Level value without a case of its own
    // would also get the kept wording.
    switch (static_cast<Level>(level)) {
        case Level::kNotStarted:
            return tr("no answers counted yet");
        case Level::kPractising:
            return fillNamed(tr("estimated chance of knowing it below {below}%"),
                             {{"below", percentOf(kKnownForFamiliar)}});
        case Level::kFamiliar:
            // The upper figure is the one at which kMastered begins, so the two ranges meet: were
            // kKnownForMastered 0.95, both texts would show 95%.
            return fillNamed(
                tr("estimated chance of knowing it from {from}% to {to}%"),
                {{"from", percentOf(kKnownForFamiliar)}, {"to", percentOf(kKnownForMastered)}});
        case Level::kMastered:
            return fillNamed(tr("estimated chance of knowing it {from}% or more"),
                             {{"from", percentOf(kKnownForMastered)}});
        case Level::kKept:
            break;
    }
    return tr("held on a check on a later day, no miss since");
}

std::string_view classOf(Level level) {
    // Relies on Level's values running from 0 in the order of kLevelClasses. at() throws
    // std::out_of_range for a value past the end, but a level added to kLevelCount without a name
    // in the array would quietly get an empty class.
    return kLevelClasses.at(static_cast<std::size_t>(level));
}

// Takes an index, not a Level, because its callers count from 0 to kLevelCount - 1.
std::string levelName(std::size_t level) {
    return translatedWord(levelWord(static_cast<Level>(level)));
}

// A skill's name in a cell, marked when it is set for the class.
std::string skillCell(std::string_view tag, const LevelView& view, std::size_t i) {
    // The name is escaped once here and used by both forms below. The index i must be valid in
    // view.skills and view.setForClass alike.
    const std::string name = html(translatedWord(wordOf(view.skills[i])));
    const std::string open(tag);
    if (!view.setForClass[i]) {
        return "<" + open + ">" + name + "</" + open + ">";
    }
    return "<" + open + " class=\"set-for-class\">" + name + " <span class=\"mark\">" +
           tr("set for the class") + "</span></" + open + ">";
}

// What a learner stuck on a skill is, from the mastery model's own figure.
std::string stuckMeaning() {
    // The count goes in twice: to trn to choose the singular or plural form, and to fillNamed as
    // the digits shown.
    return fillNamed(trn("{count} answer or more counted and still practising",
                         "{count} answers or more counted and still practising", kStuckAnswers),
                     {{"count", std::to_string(kStuckAnswers)}});
}

void writeLegend(std::ostream& out) {
    out << "<p class=\"level-legend\">" << tr("Levels, from each skill's latest answers:");
    // Goes through every level, including those no learner stands at, so the legend is the same
    // for any view.
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << " <span class=\"" << kLevelClasses.at(level) << "\">"
            << fillNamed(tr("{level}: {meaning}"),
                         {{"level", levelName(level)}, {"meaning", meaningOf(level)}})
            << "</span>";
    }
    out << " <span class=\"stuck\">" << html(tr("stuck")) << ": " << html(stuckMeaning())
        << "</span> <span>" << html(tr("check due")) << ": "
        << html(tr("the day a mastered skill comes back, to be kept")) << "</span>";
    out << "</p>\n";
}

// After a cell's level and count: that the learner is stuck, or when the
// skill's delayed check is due.
void writeCellState(std::ostream& out, const SkillLevel& cell) {
    if (cell.stuck) {
        out << " <span class=\"stuck-mark\">" << html(tr("stuck")) << "</span>";
    }
    // Separate from the stuck test, so a cell with both set shows both marks. What is tested is
    // whether a day is present, and only then is it read and turned from a day count into a date.
    if (cell.dueDay) {
        out << " <span class=\"due\">"
            << html(fillNamed(tr("check due {day}"),
                              {{"day", dayInFigures(dayAfterEpoch(*cell.dueDay))}}))
            << "</span>";
    }
}

void writeGrid(std::ostream& out, const LevelView& view) {
    out << "<table class=\"levels-grid\">\n<caption>"
        << tr("Level per learner and skill, with the answers counted")
        << "</caption>\n<thead><tr><th>" << tr("learner") << "</th>";
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        out << skillCell("th", view, i);
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const LevelView::Row& row : view.rows) {
        out << "<tr><td>" << html(row.learner) << "</td>";
        // Cells are placed by position alone, with no check against the header: a row with fewer
        // cells than view.skills, or in another order, would put levels under the wrong skill.
        for (const SkillLevel& cell : row.cells) {
            out << "<td class=\"" << classOf(cell.level) << "\">"
                << translatedWord(levelWord(cell.level));
            // With no answers the cell shows its level's word alone, without a 0 beside it.
            if (cell.answers > 0) {
                out << " <span class=\"counted\">" << cell.answers << "</span>";
            }
            writeCellState(out, cell);
            out << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeCounts(std::ostream& out, const LevelView& view) {
    out << "<table class=\"level-counts\">\n<caption>" << tr("Learners at each level per skill")
        << "</caption>\n<thead><tr><th>" << tr("skill") << "</th>";
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << "<th class=\"" << kLevelClasses.at(level) << "\">" << levelName(level) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        out << "<tr>" << skillCell("td", view, i);
        // Each count falls under the heading at its own position, so counts[i] must hold
        // kLevelCount figures in the order of Level.
        for (const int count : view.counts[i]) {
            out << "<td class=\"number\">" << count << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

}  // namespace

// A const at namespace scope is local to its source file by default; the extern declaration in the
// header is what lets the report link to this one. The level selectors must match kLevelClasses
// letter for letter. The .stuck rule reaches the legend's entry and also the whole section that
// writeStuckSection writes.
const std::string_view kLevelsStyle =
    "td.level-not-started,.level-not-started{background:#e0e0e0}"
    "td.level-practising,.level-practising{background:#ffb74d}"
    "td.level-familiar,.level-familiar{background:#81d4fa}"
    "td.level-mastered,.level-mastered{background:#26a69a}"
    "td.level-kept,.level-kept{background:#00897b}"
    ".level-legend span{display:inline-block;padding:0 .5em;margin-right:.5em}"
    "span.counted{font-size:85%;color:#424242}"
    "span.stuck-mark,span.due{display:block;font-size:80%}"
    ".stuck,span.stuck-mark{font-weight:bold;color:#b71c1c}"
    ".set-for-class{border:2px solid #1565c0}"
    "span.mark{display:block;font-size:80%;font-weight:normal;color:#1565c0}"
    // A skill's name heads a narrow column of levels; a cell's level, count
    // and marks wrap between words, so that the grid keeps within the window
    // however many skills it has.
    "table.levels-grid th,table.levels-grid td{white-space:normal}";

void writeStuckSection(std::ostream& out, const LevelView& view) {
    const std::vector<StuckLearner> stuck = stuckLearners(view);
    if (stuck.empty()) {
        return;
    }
    out << "<section class=\"stuck\">\n<h2>" << html(tr("Stuck")) << "</h2>\n<p>"
        << html(fillNamed(tr("{meaning}: in practice the drill shows them a worked example before "
                             "their next problem of the skill, and its hints there go one step "
                             "further."),
                          {{"meaning", stuckMeaning()}}))
        << "</p>\n<ul>\n";
    for (const StuckLearner& learner : stuck) {
        std::string skills;
        for (const Skill skill : learner.skills) {
            // The separator goes before each skill but the first: two skills give "a, b", one
            // gives just "a".
            skills.append(skills.empty() ? "" : ", ").append(translatedWord(wordOf(skill)));
        }
        // Escaping comes after filling, over the whole sentence, so the learner's name and the
        // skills are put in raw. Escaping them earlier as well would show an & in a name as
        // &amp;amp; in the source.
        out << "<li>"
            << html(fillNamed(tr("{learner} on {skills}"),
                              {{"learner", learner.learner}, {"skills", skills}}))
            << "</li>\n";
    }
    out << "</ul>\n</section>\n";
}

void writeLevelsSection(std::ostream& out, const LevelView& view) {
    // Without skills the grid and the counts would have no skill to show, so the heading and
    // legend are left out too.
    if (view.skills.empty()) {
        return;
    }
    out << "<section class=\"levels\">\n<h2>" << tr("Levels") << "</h2>\n";
    writeLegend(out);
    writeGrid(out, view);
    writeCounts(out, view);
    out << "</section>\n";
}

}  // namespace mixdrill
