#include "progress/html_levels.h"

#include <array>
#include <cmath>
#include <string>

#include "problems/mastery.h"
#include "progress/html_text.h"

namespace mixdrill {
namespace {

// "95%": a chance as the legend says it.
std::string percentText(double chance) {
    return std::to_string(static_cast<int>(std::lround(chance * 100))) + "%";
}

// Each level's class on the page and what it means, in the order of Level,
// worded from the mastery model's own figures.
struct LevelLook {
    std::string_view name;
    std::string meaning;
};
const std::array<LevelLook, kLevelCount>& looks() {
    static const std::array<LevelLook, kLevelCount> kLooks = {{
        {"level-not-started", "no answers counted yet"},
        {"level-practising", "likely to know it: under " + percentText(kKnownForFamiliar)},
        {"level-familiar", "likely to know it: " + percentText(kKnownForFamiliar) + " to " +
                               percentText(kKnownForMastered)},
        {"level-mastered", "likely to know it: " + percentText(kKnownForMastered) + " or more"},
        {"level-kept", "mastered, and held on a later day"},
    }};
    return kLooks;
}

const LevelLook& lookOf(Level level) {
    return looks().at(static_cast<std::size_t>(level));
}

std::string levelName(std::size_t level) {
    return std::string(levelWord(static_cast<Level>(level)));
}

// A skill's name in a cell, marked when it is set for the class.
std::string skillCell(std::string_view tag, const LevelView& view, std::size_t i) {
    const std::string name = html(wordOf(view.skills[i]));
    const std::string open(tag);
    if (!view.setForClass[i]) {
        return "<" + open + ">" + name + "</" + open + ">";
    }
    return "<" + open + " class=\"set-for-class\">" + name +
           " <span class=\"mark\">set for the class</span></" + open + ">";
}

void writeLegend(std::ostream& out) {
    out << "<p class=\"level-legend\">Levels, from each skill's latest answers:";
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << " <span class=\"" << looks().at(level).name << "\">" << levelName(level) << ": "
            << looks().at(level).meaning << "</span>";
    }
    out << "</p>\n";
}

void writeGrid(std::ostream& out, const LevelView& view) {
    out << "<table class=\"levels-grid\">\n<caption>Level per learner and skill, with the "
           "answers counted</caption>\n<thead><tr><th>learner</th>";
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        out << skillCell("th", view, i);
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const LevelView::Row& row : view.rows) {
        out << "<tr><td>" << html(row.learner) << "</td>";
        for (const SkillLevel& cell : row.cells) {
            out << "<td class=\"" << lookOf(cell.level).name << "\">" << levelWord(cell.level);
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
        out << "<th class=\"" << looks().at(level).name << "\">" << levelName(level) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        out << "<tr>" << skillCell("td", view, i);
        for (const int count : view.counts[i]) {
            out << "<td class=\"number\">" << count << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

}  // namespace

const std::string_view kLevelsStyle =
    "td.level-not-started,.level-not-started{background:#e0e0e0}"
    "td.level-practising,.level-practising{background:#ffb74d}"
    "td.level-familiar,.level-familiar{background:#81d4fa}"
    "td.level-mastered,.level-mastered{background:#26a69a}"
    "td.level-kept,.level-kept{background:#00897b}"
    ".level-legend span{display:inline-block;padding:0 .5em;margin-right:.5em}"
    "span.counted{font-size:85%;color:#424242}"
    ".set-for-class{border:2px solid #1565c0}"
    "span.mark{display:block;font-size:80%;font-weight:normal;color:#1565c0}"
    // A skill's name heads a narrow column of levels.
    "table.levels-grid th{white-space:normal}";

void writeLevelsSection(std::ostream& out, const LevelView& view) {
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
