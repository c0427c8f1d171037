#include "progress/html_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/display_text.h"
#include "console/format_text.h"
#include "console/translation.h"
#include "progress/figures_text.h"
#include "progress/html_levels.h"
#include "progress/html_text.h"
#include "records/grade_table.h"
#include "records/local_time.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

// The charts' colours; the page test looks for them on the screen.
constexpr std::string_view kGradeColour = "#1565c0";
constexpr std::string_view kScoreColour = "#c62828";
constexpr std::string_view kMinutesColour = "#6a1b9a";

constexpr std::size_t kMostListed = 3;

// Accuracy levels, lowest first, each from its whole percentage up: the
// grid's cells and the skill bars share them, and the legend names them.
// Each figure is written beside its colour, so nothing rests on telling
// colours apart.
struct Level {
    std::string_view name;
    std::string_view colour;
    int from = 0;
};
constexpr Level kLevels[] = {
    {"low", "#e57373", 0},
    {"mid", "#fbc02d", ClassView::kReteachBelow},
    {"high", "#66bb6a", SkillStats::kWeakBelow},
};
// A skill with too few answers to tell gets no level: neutral grey.
constexpr Level kTooFew = {"few", "#bdbdbd", 0};

// What a level's colour stands for, from the figures that set it: "under
// 70%", "70% to 89%", "90% and over"; "fewer than 5 answers" for kTooFew.
std::string rangeText(std::size_t level) {
    constexpr std::size_t kCount = std::size(kLevels);
    if (level == 0) {
        return "under " + std::to_string(kLevels[1].from) + "%";
    }
    if (level + 1 == kCount) {
        return std::to_string(kLevels[level].from) + "% and over";
    }
    return std::to_string(kLevels[level].from) + "% to " +
           std::to_string(kLevels[level + 1].from - 1) + "%";
}

std::string tooFewText() {
    return "fewer than " + std::to_string(SkillStats::kFewestForWeakest) + " answers";
}

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:2em;color:#212121;background:#fff}"
    "table{border-collapse:collapse}"
    "th,td{padding:.3em .8em;border-bottom:1px solid #ccc;text-align:left;white-space:nowrap}"
    "td.number{text-align:right}td:last-child,td.settings{white-space:normal}"
    // Names come from the logs, of any length: their cells, headings and
    // lists wrap, anywhere in a word if they must, rather than push the
    // page past the window's edge.
    "td:first-child{white-space:normal;overflow-wrap:anywhere}"
    "h1,h2,p{overflow-wrap:anywhere}"
    // A skill's name heads a narrow column of figures.
    "table.grid th,table.class-skills td:first-child{white-space:normal}"
    "section.learner{margin-top:2em}"
    "figure{display:inline-block;vertical-align:top;margin:0 1.5em 1em 0}"
    "figcaption{font-size:90%;color:#555}"
    "svg text{font-size:11px;fill:#555}"
    "details{font-size:90%;margin-top:.3em}"
    "td.low,span.low{background:#e57373}td.mid,span.mid{background:#fbc02d}"
    "td.high,span.high{background:#66bb6a}td.few,span.few{background:#bdbdbd}"
    ".legend span{display:inline-block;padding:0 .5em;margin-right:.5em}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    // On paper: A4, a learner to a page, every table within the page's
    // width: figures keep to a line, while names, headers and each table's
    // last column (the weakest skill, in the class table) wrap, anywhere in
    // a word if they must, rather than push columns off the page.
    "@page{size:A4;margin:12mm}"
    "@media print{body{margin:0;font-size:8pt}"
    "table{table-layout:auto;width:100%}"
    "th,td{padding:.2em .3em}th{white-space:normal}"
    "td:first-child,td:last-child,td.settings{white-space:normal;overflow-wrap:anywhere}"
    "section.learner{break-before:page}"
    "figure,tr{break-inside:avoid}details{display:none}"
    // A table's heading (its caption and header row) never ends a page: at
    // least its first row goes with it.
    "caption,thead{break-after:avoid}tbody tr:first-child{break-before:avoid}}";

std::string gradeCell(int grade) {
    return std::to_string(grade) + "% " + std::string(gradeLetter(grade));
}

// What a test's problems were drawn from, in a few words: "defaults", or
// every setting when one is narrowed ("numbers 1 to 5, add, no negative
// results"). A seed is left out: it chooses which problems, not how hard.
std::string settingsText(const ProblemSettings& settings) {
    if (sameProblemsDrawn(settings, ProblemSettings{})) {
        return "defaults";
    }
    const std::string_view operations = operationsText(settings.operations);
    std::string text = formatText("numbers %d to %d, %.*s", settings.low, settings.high,
                                  static_cast<int>(operations.size()), operations.data());
    if (settings.noNegative) {
        text += kNoNegativeText;
    }
    return text;
}

// The settings of all a learner's tests, or "mixed" when they differ.
std::string settingsCell(const LearnerStats& stats) {
    return stats.settingsUsed.size() == 1 ? settingsText(stats.settingsUsed.front().settings)
                                          : "mixed";
}

void writeClassTable(std::ostream& out, const ClassReport& report) {
    const bool skills = report.hasAnswers;
    out << "<table class=\"class\">\n<thead><tr><th>learner</th><th>tests</th><th>first</th>"
           "<th>last</th><th>latest</th><th>best</th><th>mean</th><th>best score</th>"
           "<th>latest score</th><th>s/test</th><th>settings</th>"
        << (skills ? "<th>weakest skill</th>" : "") << "</tr></thead>\n<tbody>\n";
    for (const LearnerReport* learner : report.tested) {
        const LearnerStats& stats = *learner->stats;
        out << "<tr><td>" << html(*learner->name) << "</td><td class=\"number\">" << stats.tests
            << "</td><td>" << stats.first.dateText() << "</td><td>" << stats.last.dateText()
            << "</td><td>" << gradeCell(stats.latestGrade) << "</td><td>"
            << gradeCell(stats.bestGrade) << "</td><td>" << gradeCell(stats.meanGrade())
            << "</td><td class=\"number\">" << stats.bestScore << "</td><td class=\"number\">"
            << stats.latestScore << "</td><td class=\"number\">"
            << formatText("%.1f", stats.meanSeconds()) << "</td><td class=\"settings\">"
            << settingsCell(stats) << "</td>";
        if (skills) {
            out << "<td>" << html(weakestSkillText(stats.skills)) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n<p class=\"score-note\">Timed score: the number right times "
           "the grade, divided by the seconds taken, cut to a whole number (ten right in 25 "
           "seconds scores 40). A grade or score on narrowed settings (numbers, operations, no "
           "negative results) is not one on the defaults.</p>\n";
}

// Judged by the figure shown, so that a "70%" is never coloured as under it.
const Level& levelOf(const SkillStats::Tally& tally) {
    if (tally.answers < SkillStats::kFewestForWeakest) {
        return kTooFew;
    }
    const int accuracy = tally.accuracy();
    const Level* level = &kLevels[0];
    for (const Level& higher : kLevels) {
        if (accuracy >= higher.from) {
            level = &higher;
        }
    }
    return *level;
}

std::string_view levelClass(const SkillStats::Tally& tally) {
    return levelOf(tally).name;
}

void writeLegend(std::ostream& out) {
    out << "<p class=\"legend\">Accuracy colours:";
    for (std::size_t level = 0; level < std::size(kLevels); ++level) {
        out << " <span class=\"" << kLevels[level].name << "\">" << rangeText(level) << "</span>";
    }
    out << " <span class=\"" << kTooFew.name << "\">" << tooFewText() << "</span></p>\n";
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
void writeSkillGrid(std::ostream& out, const ClassView& view) {
    out << "<table class=\"grid\">\n<caption>Accuracy per learner and skill (empty under "
        << SkillStats::kFewestForWeakest << " answers)</caption>\n<thead><tr><th>learner</th>";
    for (const auto& skill : view.skills) {
        out << "<th>" << html(skill.first) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const ClassView::GridRow& row : view.grid) {
        out << "<tr><td>" << html(row.learner) << "</td>";
        for (const auto& cell : row.cells) {
            if (cell) {
                out << "<td class=\"number " << levelClass(*cell) << "\">" << cell->accuracy()
                    << "%</td>";
            } else {
                out << "<td></td>";
            }
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeClassSection(std::ostream& out, const ClassReport& report) {
    out << "<section class=\"class-view\">\n<h2>The class</h2>\n";
    if (report.hasAnswers) {
        const ClassView& view = report.classView;
        out << "<p class=\"reteach\">Re-teach: " << htmlNamesOrNone(view.reteach) << "</p>\n";
        writeClassSkillTable(out, view);
        writeClassMistakes(out, view);
        writeLegend(out);
        writeSkillGrid(out, view);
    } else {
        out << "<p class=\"no-answers\">No answers " << noAnswersWhere(report) << ".</p>\n";
    }
    out << "<p class=\"absent\">Did not practise: " << htmlNamesOrNone(report.absent)
        << "</p>\n</section>\n";
}

// "Put right after a hint: 3 of 5 (...)", where there were hints. The
// skills' words are the drill's own, with nothing to escape.
void writeHintParagraph(std::ostream& out, const HintStats& hints) {
    if (hints.total().hints > 0) {
        out << "<p class=\"hints\">Put right after a hint: " << hintFiguresText(hints) << "</p>\n";
    }
}

// "In review: 6 of 8 missed problems put right.", for a learner with a
// reviewed test.
void writeReviewOutcome(std::ostream& out, const ReviewOutcomes& outcomes) {
    if (const auto total = outcomes.total()) {
        out << "<p class=\"review\">In review: " << reviewOutcomeText(*total) << ".</p>\n";
    }
}

// Those on the class list who never practised, when a class list was
// given: nothing of theirs is in the logs, so no other part of the page
// can show them.
void writeNotStartedSection(std::ostream& out, const ClassReport& report) {
    if (!report.hasClassList) {
        return;
    }
    out << "<section class=\"not-started\">\n<h2>Not started</h2>\n<p>On the class list, with "
           "nothing in the logs: "
        << htmlNamesOrNone(report.notStarted) << "</p>\n</section>\n";
}

// Each week's tally of each skill, by the week's Monday.
using WeekTallies = std::map<std::int64_t, std::map<std::string, SkillStats::Tally>>;

void addWeeks(WeekTallies& into, const SkillWeeks& weeks) {
    for (const auto& [monday, tallies] : weeks.weeks()) {
        auto& week = into[monday];
        for (std::size_t i = 0; i < kSkillCount; ++i) {
            if (tallies[i].answers > 0) {
                SkillStats::Tally& sum = week[std::string(wordOf(kAllSkills[i]))];
                sum.answers += tallies[i].answers;
                sum.right += tallies[i].right;
            }
        }
    }
}

void writeWeekTable(std::ostream& out, std::string_view caption, const WeekTallies& weeks,
                    const std::vector<SkillStats::Skill>& order) {
    if (weeks.empty() || order.empty()) {
        return;
    }
    out << "<table class=\"skill-weeks\">\n<caption>" << caption
        << "</caption>\n<thead><tr><th>skill</th>";
    for (const auto& week : weeks) {
        out << "<th>week of " << dayAfterEpoch(week.first).dateText() << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const auto& skill : order) {
        out << "<tr><td>" << html(skill.first) << "</td>";
        for (const auto& week : weeks) {
            const auto found = week.second.find(skill.first);
            if (found == week.second.end()) {
                out << "<td></td>";
                continue;
            }
            const SkillStats::Tally& tally = found->second;
            out << "<td class=\"number " << levelClass(tally) << "\">" << tally.accuracy()
                << "% of " << tally.answers << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// The class's accuracy per skill week by week, every learner's answers
// together, under the class table.
void writeClassSkillWeeks(std::ostream& out, const ClassReport& report) {
    if (!report.hasAnswers) {
        return;
    }
    WeekTallies weeks;
    for (const LearnerReport& learner : report.learners) {
        addWeeks(weeks, learner.stats->weeks);
    }
    writeWeekTable(out, "The class's accuracy per skill, week by week", weeks,
                   report.classView.skills);
}

// A line chart of values over a learner's latest tests, oldest on the left,
// on a scale from 0 to `top`.
struct Chart {
    std::string_view kind;  // "grade", "score" or "minutes"
    std::string caption;
    std::string_view colour;
    std::string_view quantity;         // the table's heading for a value
    std::string (*valueText)(double);  // "80%", "6", "4.5"
    // A point's title around its value: "grade 80%", "4.5 minutes".
    std::string_view before;
    std::string_view after;
    std::vector<double> values;
    std::vector<std::string> days;      // each test's day, as it started
    std::vector<std::string> settings;  // each test's settings; none: not shown
    double top = 100;
};

constexpr int kChartWidth = 420;
constexpr int kChartHeight = 180;
constexpr int kLeft = 40;
constexpr int kRight = 10;
constexpr int kTop = 10;
constexpr int kBottom = 25;

// A scale's mark: whole numbers as such, others to a tenth ("2.5").
std::string markText(double mark) {
    return mark == std::floor(mark) ? formatText("%.0f", mark) : formatText("%.1f", mark);
}

// The scale's marks, each once: a scale from 0 to 1 has no middle mark.
std::vector<std::string> scaleMarks(const Chart& chart, std::vector<double>& at) {
    std::vector<std::string> marks;
    for (const double mark : {0.0, chart.top / 2, chart.top}) {
        std::string text = markText(mark);
        if (std::find(marks.begin(), marks.end(), text) == marks.end()) {
            marks.push_back(std::move(text));
            at.push_back(mark);
        }
    }
    return marks;
}

// The axes' labels. Between them, outside any <text>, words that a browser
// does not draw but a text browser reads: "Scale: 0, 50, 100; tests from
// 2026-12-07 to 2026-12-18." rather than "0501002026-12-072026-12-18".
void writeAxes(std::ostream& out, const Chart& chart, const std::function<int(double)>& y) {
    const int plotWidth = kChartWidth - kLeft - kRight;
    std::vector<double> at;
    const auto marks = scaleMarks(chart, at);
    out << "Scale: ";
    for (std::size_t i = 0; i < marks.size(); ++i) {
        out << (i == 0 ? "" : ", ") << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotWidth
            << "\" y1=\"" << y(at[i]) << "\" y2=\"" << y(at[i]) << "\" stroke=\"#ddd\"/><text x=\""
            << kLeft - 6 << "\" y=\"" << y(at[i]) + 4 << "\" text-anchor=\"end\">" << marks[i]
            << "</text>";
    }
    const std::string& first = chart.days.front();
    const std::string& last = chart.days.back();
    if (chart.days.size() == 1) {
        out << "; one test, on <text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << kChartHeight - 6
            << "\" text-anchor=\"middle\">" << first << "</text>. ";
        return;
    }
    out << "; tests from <text x=\"" << kLeft << "\" y=\"" << kChartHeight - 6 << "\">" << first
        << "</text> to <text x=\"" << kLeft + plotWidth << "\" y=\"" << kChartHeight - 6
        << "\" text-anchor=\"end\">" << last << "</text>. ";
}

// The chart's figures as a table, folded away on the screen.
void writeChartTable(std::ostream& out, const Chart& chart) {
    out << "<details class=\"chart-data\"><summary>" << chart.caption
        << ": the figures</summary><table class=\"chart-data\"><thead><tr><th>test of</th><th>"
        << chart.quantity << "</th>" << (chart.settings.empty() ? "" : "<th>settings</th>")
        << "</tr></thead><tbody>";
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        out << "<tr><td>" << chart.days[i] << "</td><td class=\"number\">"
            << chart.valueText(chart.values[i]) << "</td>";
        if (!chart.settings.empty()) {
            out << "<td>" << chart.settings[i] << "</td>";
        }
        out << "</tr>";
    }
    out << "</tbody></table></details>";
}

void writeChart(std::ostream& out, const Chart& chart) {
    const int plotWidth = kChartWidth - kLeft - kRight;
    const int plotHeight = kChartHeight - kTop - kBottom;
    const auto x = [&](std::size_t i) {
        return chart.values.size() < 2 ? kLeft + plotWidth / 2
                                       : kLeft + static_cast<int>(i) * plotWidth /
                                                     static_cast<int>(chart.values.size() - 1);
    };
    const std::function<int(double)> y = [&](double value) {
        const double clamped = std::clamp(value, 0.0, chart.top);
        return kTop + plotHeight - static_cast<int>(std::lround(clamped * plotHeight / chart.top));
    };
    out << "<figure class=\"chart " << chart.kind
        << "-chart\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kChartWidth
        << "\" height=\"" << kChartHeight << "\" viewBox=\"0 0 " << kChartWidth << ' '
        << kChartHeight << "\" role=\"img\" aria-label=\"" << chart.caption << "\">";
    writeAxes(out, chart, y);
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
            << chart.colour << "\"><title>" << chart.days[i] << ": " << chart.before
            << chart.valueText(chart.values[i]) << chart.after
            << (chart.settings.empty() ? "" : ", " + chart.settings[i]) << "</title></circle>";
    }
    out << "</svg><figcaption>" << chart.caption << "</figcaption>";
    writeChartTable(out, chart);
    out << "</figure>\n";
}

// A scale's top: the highest value rounded up to 1, 2 or 5 times a power of ten.
double roundedTop(double highest) {
    for (int exponent = 0;; ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (const double step : {1.0, 2.0, 5.0}) {
            if (highest <= step * power || exponent > 8) {
                return step * power;
            }
        }
    }
}

std::string percentText(double value) {
    return formatText("%.0f%%", value);
}

std::string wholeText(double value) {
    return formatText("%.0f", value);
}

std::string tenthText(double value) {
    return formatText("%.1f", value);
}

// The second chart: the timed score, or, when every score is 0 (long tests
// with low grades round down to it), the minutes each test took.
Chart secondChart(const std::vector<LearnerStats::RecentTest>& recent, const std::string& tests) {
    const bool scored =
        std::any_of(recent.begin(), recent.end(), [](const auto& test) { return test.score > 0; });
    Chart chart{.kind = "score",
                .caption = "Timed score, latest " + tests,
                .colour = kScoreColour,
                .quantity = "timed score",
                .valueText = wholeText,
                .before = "timed score ",
                .after = "",
                .values = {},
                .days = {},
                .settings = {}};
    if (!scored) {
        chart = {.kind = "minutes",
                 .caption = "Minutes per test (every timed score 0), latest " + tests,
                 .colour = kMinutesColour,
                 .quantity = "minutes",
                 .valueText = tenthText,
                 .before = "",
                 .after = " minutes",
                 .values = {},
                 .days = {},
                 .settings = {}};
    }
    for (const auto& test : recent) {
        chart.values.push_back(scored ? test.score : test.seconds / 60);
        chart.days.push_back(test.started.dateText());
    }
    const double highest = *std::max_element(chart.values.begin(), chart.values.end());
    // A score scale goes to 2 at least, so that its middle mark is whole.
    chart.top = roundedTop(std::max(scored ? 2.0 : 1.0, highest));
    return chart;
}

void writeCharts(std::ostream& out, const LearnerStats& stats) {
    const auto recent = stats.recent();
    const std::string tests = countText(recent.size(), "test");
    Chart grade{.kind = "grade",
                .caption = "Grade (%), latest " + tests,
                .colour = kGradeColour,
                .quantity = "grade",
                .valueText = percentText,
                .before = "grade ",
                .after = "",
                .values = {},
                .days = {},
                .settings = {}};
    for (const auto& test : recent) {
        grade.values.push_back(test.grade);
        grade.days.push_back(test.started.dateText());
        grade.settings.push_back(settingsText(test.settings));
    }
    writeChart(out, grade);
    writeChart(out, secondChart(recent, tests));
}

void writeSkillTable(std::ostream& out, const std::vector<SkillStats::Skill>& tallies) {
    out << "<details class=\"chart-data\"><summary>Accuracy per skill: the figures</summary>"
           "<table class=\"chart-data\"><thead><tr><th>skill</th><th>answers</th><th>right</th>"
           "<th>accuracy</th></tr></thead><tbody>";
    for (const auto& [skill, tally] : tallies) {
        out << "<tr><td>" << html(skill) << "</td><td class=\"number\">" << tally.answers
            << "</td><td class=\"number\">" << tally.right << "</td><td class=\"number\">"
            << tally.accuracy() << "%</td></tr>";
    }
    out << "</tbody></table></details>";
}

// The most pixels `text` takes in the charts' 11px sans-serif type (the
// widest glyphs of the usual fonts): a label drawn past its room would be
// cut off at the chart's edge, or run into its bar, on screen and on paper.
int textWidthAtMost(std::string_view text) {
    constexpr std::string_view kNarrow = "abcdefghijklnopqrstuvxyz0123456789 .,:;'-()/+";
    int width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            width += (byte & 0xC0U) == 0x80U ? 0 : 11;  // a character past ASCII: up to 1em
        } else {
            width += c == 'w' ? 9 : kNarrow.find(c) != std::string_view::npos ? 7 : 11;
        }
    }
    return width;
}

// A bar per skill, weakest first, in its level's colour, its figure beside
// it. As in the charts, words between the labels make a sentence of each
// bar for a text browser.
void writeSkillBars(std::ostream& out, const SkillStats& skills) {
    constexpr int kBarWidth = 230;
    constexpr int kRowHeight = 22;
    constexpr int kGap = 6;
    const auto tallies = skills.skills();
    const int height = static_cast<int>(tallies.size()) * kRowHeight + 4;
    const auto figure = [](const SkillStats::Tally& tally) {
        return std::to_string(tally.accuracy()) + "% of " + std::to_string(tally.answers);
    };
    // Each column as wide as its widest label: the names', at least 170.
    int nameWidth = 170 - kGap;
    int figureWidth = 0;
    for (const auto& [skill, tally] : tallies) {
        nameWidth = std::max(nameWidth, textWidthAtMost(skill));
        figureWidth = std::max(figureWidth, textWidthAtMost(figure(tally)));
    }
    const int labelWidth = nameWidth + kGap;
    out << "<figure class=\"chart skill-chart\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        << labelWidth + kBarWidth + kGap + figureWidth << "\" height=\"" << height
        << "\" role=\"img\" aria-label=\"Accuracy per skill\">";
    int row = 0;
    for (const auto& [skill, tally] : tallies) {
        const int top = row++ * kRowHeight + 2;
        const Level& level = levelOf(tally);
        // Outlined in its level's colour, so that an empty bar (0%) still
        // shows its level, on paper too.
        out << "<text x=\"0\" y=\"" << top + 14 << "\">" << html(skill) << "</text>: <rect x=\""
            << labelWidth << "\" y=\"" << top << "\" width=\"" << kBarWidth
            << "\" height=\"18\" fill=\"#eee\" stroke=\"" << level.colour
            << "\" stroke-width=\"2\"/><rect class=\"skill-bar " << level.name << "\" x=\""
            << labelWidth << "\" y=\"" << top << "\" width=\"" << tally.accuracy() * kBarWidth / 100
            << "\" height=\"18\" fill=\"" << level.colour << "\"><title>" << html(skill) << ": "
            << tally.accuracy() << "% of "
            << countText(static_cast<std::size_t>(tally.answers), "first answer")
            << "</title></rect><text x=\"" << labelWidth + kBarWidth + kGap << "\" y=\"" << top + 14
            << "\">" << figure(tally) << "</text>. ";
    }
    out << "</svg><figcaption>Accuracy per skill, " << skills.answers()
        << " first answers</figcaption>";
    writeSkillTable(out, tallies);
    out << "</figure>\n";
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

// "Settings: defaults, 12 tests; numbers 1 to 5, add, 3 tests"
void writeSettingsUsed(std::ostream& out, const LearnerStats& stats) {
    out << "<p class=\"settings\">Settings: ";
    const char* between = "";
    for (const auto& [settings, tests] : stats.settingsUsed) {
        out << between << settingsText(settings) << ", "
            << countText(static_cast<std::size_t>(tests), "test");
        between = "; ";
    }
    out << "</p>\n";
}

// "Tests from: records.txt (root), ada.problems.jsonl (ada)"
void writeSources(std::ostream& out, const LearnerReport& learner) {
    if (!learner.sources.empty()) {
        out << "<p class=\"sources\">Tests from: " << sourcesText(learner, html) << "</p>\n";
    }
}

void writeLearnerSection(std::ostream& out, const LearnerReport& learner) {
    const LearnerStats& stats = *learner.stats;
    out << "<section class=\"learner\">\n<h2>" << html(*learner.name) << "</h2>\n";
    writeSources(out, learner);
    if (stats.tests > 0) {
        writeSettingsUsed(out, stats);
        writeCharts(out, stats);
    }
    writeSkillWeeks(out, stats);
    if (stats.skills.answers() > 0) {
        writeSkillBars(out, stats.skills);
        out << "<p class=\"mistakes\">Frequent mistakes: "
            << countedList(stats.skills.topMistakes(kMostListed)) << "</p>\n";
        if (const auto missed = stats.skills.mostMissed(kMostListed); !missed.empty()) {
            out << "<p class=\"missed\">Missed most: " << countedList(missed) << "</p>\n";
        }
        writeHintParagraph(out, stats.hints);
    }
    writeReviewOutcome(out, stats.review);
    out << "</section>\n";
}

// "2026-12-07 to 2026-12-18, made 2026-12-20"
std::string coveredText(const PageDates& dates) {
    std::string text;
    if (dates.from.empty() && dates.to.empty()) {
        text = "no tests";
    } else if (dates.from.empty()) {
        text = "up to " + dates.to;
    } else if (dates.to.empty()) {
        text = "from " + dates.from + " on";
    } else if (dates.from == dates.to) {
        text = dates.from;
    } else {
        text = dates.from + " to " + dates.to;
    }
    return text + ", made " + dates.made;
}

}  // namespace

void writeSkillWeeks(std::ostream& out, const LearnerStats& stats) {
    WeekTallies weeks;
    addWeeks(weeks, stats.weeks);
    writeWeekTable(out, "Accuracy per skill, week by week", weeks, stats.skills.skills());
}

void writeHtmlReport(std::ostream& out, const ClassReport& report, const PageDates& dates) {
    // The page is written in English, its shared texts as well, until it is translated whole.
    const KeepEnglish english;
    const ClassTotals& totals = report.totals;
    const std::string covered = coveredText(dates);
    // The page allows itself no scripts and no fetches: it needs neither, and
    // nothing a name could smuggle in can run.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
           "<title>mixdrill progress, "
        << covered << "</title>\n<style>" << kStyle << kLevelsStyle
        << "</style>\n</head>\n<body>\n<h1>Progress, " << covered << "</h1>\n<p class=\"total\">"
        << learnersText(totals) << ", "
        << countText(static_cast<std::size_t>(totals.tests), "test");
    if (totals.tests > 0) {
        out << ", " << totals.firstDay << " to " << totals.lastDay << ", mean grade "
            << gradeCell(totals.meanGrade) << ", " << formatText("%.1f", totals.meanSeconds)
            << " s per test";
    }
    out << "</p>\n";
    writeStuckSection(out, report.levelView);
    if (report.problemLogRead) {
        writeClassSection(out, report);
        writeLevelsSection(out, report.levelView);
    }
    writeClassTable(out, report);
    writeClassSkillWeeks(out, report);
    writeNotStartedSection(out, report);
    for (const LearnerReport& learner : report.learners) {
        writeLearnerSection(out, learner);
    }
    out << "</body>\n</html>\n";
}

}  // namespace mixdrill
