#include "progress/html_report.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/display_text.h"
#include "progress/class_view.h"
#include "records/format_text.h"
#include "records/grade_table.h"

namespace mixdrill {
namespace {

// The charts' colours; the page test looks for them on the screen.
constexpr std::string_view kGradeColour = "#1565c0";
constexpr std::string_view kScoreColour = "#c62828";
constexpr std::string_view kSkillColour = "#2e7d32";

constexpr std::size_t kMostListed = 3;

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:2em;color:#212121;background:#fff}"
    "table{border-collapse:collapse}"
    "th,td{padding:.3em .8em;border-bottom:1px solid #ccc;text-align:left;white-space:nowrap}"
    "td.number{text-align:right}"
    "section.learner{margin-top:2em}"
    "figure{display:inline-block;margin:0 1.5em 1em 0}"
    "figcaption{font-size:90%;color:#555}"
    "svg text{font-size:11px;fill:#555}"
    "td.low{background:#f8d0cc}td.mid{background:#fbeab8}td.high{background:#d3ecd5}";

// Text from a log as HTML text or attribute value: anything a terminal
// would act on shown as \xNN, then the markup characters escaped.
std::string html(std::string_view raw) {
    std::string escaped;
    for (const char c : displayText(raw, true).text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string gradeCell(int grade) {
    return std::to_string(grade) + "% " + std::string(gradeLetter(grade));
}

void writeClassTable(std::ostream& out, const LearnerSummary& summary) {
    const bool skills = summary.hasAnswers();
    out << "<table class=\"class\">\n<thead><tr><th>learner</th><th>tests</th><th>first</th>"
           "<th>last</th><th>latest</th><th>best</th><th>mean</th><th>best score</th>"
           "<th>latest score</th><th>s/test</th>"
        << (skills ? "<th>weakest skill</th>" : "") << "</tr></thead>\n<tbody>\n";
    for (const auto* learner : summary.testedLearners()) {
        const auto& [name, stats] = *learner;
        out << "<tr><td>" << html(name) << "</td><td class=\"number\">" << stats.tests
            << "</td><td>" << stats.first.dateText() << "</td><td>" << stats.last.dateText()
            << "</td><td>" << gradeCell(stats.latestGrade) << "</td><td>"
            << gradeCell(stats.bestGrade) << "</td><td>" << gradeCell(stats.meanGrade())
            << "</td><td class=\"number\">" << stats.bestScore << "</td><td class=\"number\">"
            << stats.latestScore << "</td><td class=\"number\">"
            << formatText("%.1f", stats.meanSeconds()) << "</td>";
        if (skills) {
            out << "<td>" << html(weakestSkillText(stats.skills)) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// "low" under 70%, "mid" under 90%, "high" from there: a cell's colour,
// always beside its number.
std::string_view levelClass(const SkillStats::Tally& tally) {
    const double share = tally.share();
    return share < ClassView::kReteachBelow ? "low" : share < 0.9 ? "mid" : "high";
}

std::string namesOrNone(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list.append(list.empty() ? "" : ", ").append(html(name));
    }
    return list.empty() ? "none" : list;
}

void writeClassSkillTable(std::ostream& out, const ClassView& view) {
    out << "<table class=\"class-skills\">\n<caption>The class's first answers per skill, "
           "weakest first</caption>\n<thead><tr><th>skill</th><th>answers</th><th>right</th>"
           "<th>accuracy</th></tr></thead>\n<tbody>\n";
    for (const auto& [skill, tally] : view.skills) {
        out << "<tr><td>" << html(skill) << "</td><td class=\"number\">" << tally.answers
            << "</td><td class=\"number\">" << tally.right << "</td><td class=\"number "
            << levelClass(tally) << "\">" << tally.accuracy() << "%</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeClassMistakes(std::ostream& out, const ClassView& view) {
    out << "<table class=\"class-mistakes\">\n<caption>Frequent mistakes</caption>\n"
           "<thead><tr><th>mistake</th><th>times</th><th>learners</th></tr></thead>\n<tbody>\n";
    for (const ClassView::MistakeRow& row : view.mistakes) {
        out << "<tr><td>" << html(row.mistake) << "</td><td class=\"number\">" << row.count
            << "</td><td class=\"number\">" << row.learners << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// One row per learner, one column per skill: the accuracy as a number on
// its level's colour, empty under SkillStats::kFewestForWeakest answers.
void writeSkillGrid(std::ostream& out, const LearnerSummary& summary, const ClassView& view) {
    out << "<table class=\"grid\">\n<caption>Accuracy per learner and skill (empty under "
        << SkillStats::kFewestForWeakest << " answers; red under 70%, yellow under 90%, green "
        << "from 90%)</caption>\n<thead><tr><th>learner</th>";
    for (const auto& skill : view.skills) {
        out << "<th>" << html(skill.first) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const auto* learner : summary.learners()) {
        out << "<tr><td>" << html(learner->first) << "</td>";
        const auto tallies = learner->second.skills.skills();
        for (const auto& skill : view.skills) {
            const auto found = std::find_if(tallies.begin(), tallies.end(), [&](const auto& own) {
                return own.first == skill.first;
            });
            if (found == tallies.end() || found->second.answers < SkillStats::kFewestForWeakest) {
                out << "<td></td>";
            } else {
                out << "<td class=\"number " << levelClass(found->second) << "\">"
                    << found->second.accuracy() << "%</td>";
            }
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeClassSection(std::ostream& out, const LearnerSummary& summary) {
    const ClassView view = classView(summary);
    out << "<section class=\"class-view\">\n<h2>The class</h2>\n<p class=\"reteach\">Re-teach: "
        << namesOrNone(view.reteach) << "</p>\n";
    writeClassSkillTable(out, view);
    writeClassMistakes(out, view);
    writeSkillGrid(out, summary, view);
    out << "<p class=\"absent\">Did not practise: " << namesOrNone(summary.absentLearners())
        << "</p>\n</section>\n";
}

// A line chart of values over a learner's latest tests, oldest on the left,
// on a scale from 0 to `top`.
struct Chart {
    std::string_view kind;  // "grade" or "score"
    std::string caption;
    std::string_view colour;
    std::vector<int> values;
    int top = 100;
    std::string firstDay;
    std::string lastDay;
};

constexpr int kChartWidth = 420;
constexpr int kChartHeight = 180;
constexpr int kLeft = 40;
constexpr int kRight = 10;
constexpr int kTop = 10;
constexpr int kBottom = 25;

void writeChart(std::ostream& out, const Chart& chart) {
    const int plotWidth = kChartWidth - kLeft - kRight;
    const int plotHeight = kChartHeight - kTop - kBottom;
    const auto x = [&](std::size_t i) {
        return chart.values.size() < 2 ? kLeft + plotWidth / 2
                                       : kLeft + static_cast<int>(i) * plotWidth /
                                                     static_cast<int>(chart.values.size() - 1);
    };
    const auto y = [&](int value) {
        const int clamped = std::clamp(value, 0, chart.top);
        return kTop + plotHeight - clamped * plotHeight / std::max(chart.top, 1);
    };
    out << "<figure class=\"chart " << chart.kind
        << "-chart\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kChartWidth
        << "\" height=\"" << kChartHeight << "\" viewBox=\"0 0 " << kChartWidth << ' '
        << kChartHeight << "\" role=\"img\" aria-label=\"" << chart.caption << "\">";
    for (const int mark : {0, chart.top / 2, chart.top}) {
        out << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotWidth << "\" y1=\"" << y(mark)
            << "\" y2=\"" << y(mark) << "\" stroke=\"#ddd\"/><text x=\"" << kLeft - 6 << "\" y=\""
            << y(mark) + 4 << "\" text-anchor=\"end\">" << mark << "</text>";
    }
    out << "<text x=\"" << kLeft << "\" y=\"" << kChartHeight - 6 << "\">" << chart.firstDay
        << "</text><text x=\"" << kLeft + plotWidth << "\" y=\"" << kChartHeight - 6
        << "\" text-anchor=\"end\">" << chart.lastDay << "</text>";
    std::string points;
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        points += i == 0 ? "" : " ";
        points += std::to_string(x(i));
        points += ',';
        points += std::to_string(y(chart.values[i]));
    }
    out << "<polyline class=\"" << chart.kind << "-line\" fill=\"none\" stroke=\"" << chart.colour
        << "\" stroke-width=\"3\" points=\"" << points << "\"/>";
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        out << "<circle cx=\"" << x(i) << "\" cy=\"" << y(chart.values[i]) << "\" r=\"4\" fill=\""
            << chart.colour << "\"/>";
    }
    out << "</svg><figcaption>" << chart.caption << "</figcaption></figure>\n";
}

// A scale's top: the highest value rounded up to 1, 2 or 5 times a power of ten.
int roundedTop(int highest) {
    for (int power = 1;; power *= 10) {
        for (const int step : {1, 2, 5}) {
            if (highest <= step * power || power > 100000000) {
                return step * power;
            }
        }
    }
}

void writeCharts(std::ostream& out, const LearnerStats& stats) {
    const auto recent = stats.recent();
    const std::string tests = countText(recent.size(), "test");
    Chart grade{"grade", "Grade (%), latest " + tests, kGradeColour, {}, 100, "", ""};
    Chart score{"score", "Timed score, latest " + tests, kScoreColour, {}, 1, "", ""};
    for (const auto& test : recent) {
        grade.values.push_back(test.grade);
        score.values.push_back(test.score);
    }
    score.top =
        roundedTop(std::max(1, *std::max_element(score.values.begin(), score.values.end())));
    grade.firstDay = score.firstDay = recent.front().started.dateText();
    grade.lastDay = score.lastDay = recent.back().started.dateText();
    writeChart(out, grade);
    writeChart(out, score);
}

void writeSkillBars(std::ostream& out, const SkillStats& skills) {
    constexpr int kLabelWidth = 170;
    constexpr int kBarWidth = 230;
    constexpr int kRowHeight = 22;
    const auto tallies = skills.skills();
    const int height = static_cast<int>(tallies.size()) * kRowHeight + 4;
    out << "<figure class=\"chart skill-chart\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        << kLabelWidth + kBarWidth + 50 << "\" height=\"" << height << "\" role=\"img\" "
        << "aria-label=\"Accuracy per skill\">";
    int row = 0;
    for (const auto& [skill, tally] : tallies) {
        const int top = row++ * kRowHeight + 2;
        out << "<text x=\"0\" y=\"" << top + 14 << "\">" << html(skill) << "</text><rect x=\""
            << kLabelWidth << "\" y=\"" << top << "\" width=\"" << kBarWidth
            << "\" height=\"18\" fill=\"#eee\"/><rect class=\"skill-bar\" x=\"" << kLabelWidth
            << "\" y=\"" << top << "\" width=\"" << tally.accuracy() * kBarWidth / 100
            << "\" height=\"18\" fill=\"" << kSkillColour << "\"/><text x=\""
            << kLabelWidth + kBarWidth + 6 << "\" y=\"" << top + 14 << "\">" << tally.accuracy()
            << "%</text>";
    }
    out << "</svg><figcaption>Accuracy per skill, " << skills.answers()
        << " first answers</figcaption></figure>\n";
}

// "no regrouping (3), wrong sign (1)"
std::string countedList(const std::vector<SkillStats::Counted>& counted) {
    std::string list;
    for (const auto& [what, count] : counted) {
        list += list.empty() ? "" : ", ";
        list += html(what) + " (" + std::to_string(count) + ")";
    }
    return list.empty() ? "none" : list;
}

void writeLearnerSection(std::ostream& out, const std::string& name, const LearnerStats& stats) {
    out << "<section class=\"learner\">\n<h2>" << html(name) << "</h2>\n";
    if (stats.tests > 0) {
        writeCharts(out, stats);
    }
    if (stats.skills.answers() > 0) {
        writeSkillBars(out, stats.skills);
        out << "<p class=\"mistakes\">Frequent mistakes: "
            << countedList(stats.skills.topMistakes(kMostListed)) << "</p>\n"
            << "<p class=\"missed\">Missed most: "
            << countedList(stats.skills.mostMissed(kMostListed)) << "</p>\n";
    }
    out << "</section>\n";
}

}  // namespace

void writeHtmlReport(std::ostream& out, const LearnerSummary& summary) {
    const ClassTotals totals = summary.totals();
    // The page allows itself no scripts and no fetches: it needs neither, and
    // nothing a name could smuggle in can run.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
           "<title>mixdrill progress</title>\n<style>"
        << kStyle << "</style>\n</head>\n<body>\n<h1>Progress</h1>\n<p class=\"total\">"
        << countText(static_cast<std::size_t>(totals.learners), "learner") << ", "
        << countText(static_cast<std::size_t>(totals.tests), "test");
    if (totals.tests > 0) {
        out << ", " << totals.firstDay << " to " << totals.lastDay << ", mean grade "
            << gradeCell(totals.meanGrade) << ", " << formatText("%.1f", totals.meanSeconds)
            << " s per test";
    }
    out << "</p>\n";
    if (summary.hasAnswers()) {
        writeClassSection(out, summary);
    }
    writeClassTable(out, summary);
    for (const auto* learner : summary.learners()) {
        writeLearnerSection(out, learner->first, learner->second);
    }
    out << "</body>\n</html>\n";
}

}  // namespace mixdrill
