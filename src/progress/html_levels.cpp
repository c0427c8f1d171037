#include "progress/html_levels.h"

#include <array>
#include <string>

#include "console/named_text.h"
#include "console/translation.h"
#include "problems/mastery.h"
#include "progress/html_text.h"

namespace mixdrill {
namespace {

// "7 of the last 10 right", "7 or 8 of ...", "7 to 9 of ...": the counts
// of right answers from `from` to `to` of the latest kRecentAnswers.
std::string rightOfLastText(int from, int to) {
    const char* sentence = from == to       ? tr("{from} of the last {recent} right")
                           : to == from + 1 ? tr("{from} or {to} of the last {recent} right")
                                            : tr("{from} to {to} of the last {recent} right");
    return fillNamed(sentence, {{"from", std::to_string(from)},
                                {"to", std::to_string(to)},
                                {"recent", std::to_string(kRecentAnswers)}});
}

// Each level's class on the page, in the order of Level.
constexpr std::array<std::string_view, kLevelCount> kLevelClasses = {
    "level-not-started", "level-practising", "level-familiar", "level-mastered", "level-kept"};

// What each level means, worded from the mastery model's own figures.
std::string meaningOf(std::size_t level) {
    switch (static_cast<Level>(level)) {
        case Level::kNotStarted:
            return tr("no answers counted yet");
        case Level::kPractising:
            return fillNamed(tr("fewer than {right} of the last {recent} right"),
                             {{"right", std::to_string(kRightForFamiliar)},
                              {"recent", std::to_string(kRecentAnswers)}});
        case Level::kFamiliar:
            return rightOfLastText(kRightForFamiliar, kRightForMastered - 1);
        case Level::kMastered:
            return rightOfLastText(kRightForMastered, kRecentAnswers);
        case Level::kKept:
            break;
    }
    return tr("mastered, and held on a later day");
}

std::string_view classOf(Level level) {
    return kLevelClasses.at(static_cast<std::size_t>(level));
}

std::string levelName(std::size_t level) {
    return translatedWord(levelWord(static_cast<Level>(level)));
}

// A skill's name in a cell, marked when it is set for the class.
std::string skillCell(std::string_view tag, const LevelView& view, std::size_t i) {
    const std::string name = html(translatedWord(wordOf(view.skills[i])));
    const std::string open(tag);
    if (!view.setForClass[i]) {
        return "<" + open + ">" + name + "</" + open + ">";
    }
    return "<" + open + " class=\"set-for-class\">" + name + " <span class=\"mark\">" +
           tr("set for the class") + "</span></" + open + ">";
}

void writeLegend(std::ostream& out) {
    out << "<p class=\"level-legend\">" << tr("Levels, from each skill's latest answers:");
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << " <span class=\"" << kLevelClasses.at(level) << "\">"
            << fillNamed(tr("{level}: {meaning}"),
                         {{"level", levelName(level)}, {"meaning", meaningOf(level)}})
            << "</span>";
    }
    out << "</p>\n";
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
        for (const SkillLevel& cell : row.cells) {
            out << "<td class=\"" << classOf(cell.level) << "\">"
                << translatedWord(levelWord(cell.level));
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
    out << "<table class=\"level-counts\">\n<caption>" << tr("Learners at each level per skill")
        << "</caption>\n<thead><tr><th>" << tr("skill") << "</th>";
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        out << "<th class=\"" << kLevelClasses.at(level) << "\">" << levelName(level) << "</th>";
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
    out << "<section class=\"levels\">\n<h2>" << tr("Levels") << "</h2>\n";
    writeLegend(out);
    writeGrid(out, view);
    writeCounts(out, view);
    out << "</section>\n";
}

}  // namespace mixdrill
