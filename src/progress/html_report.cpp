#include "progress/html_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/display_text.h"
#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "progress/figures_text.h"
#include "progress/html_levels.h"
#include "progress/html_text.h"
#include "records/grade_table.h"
#include "records/local_forms.h"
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
        return fillNamed(tr("under {percent}"), {{"percent", percentText(kLevels[1].from)}});
    }
    if (level + 1 == kCount) {
        return fillNamed(tr("{percent} and over"), {{"percent", percentText(kLevels[level].from)}});
    }
    return fillNamed(tr("{from} to {to}"), {{"from", percentText(kLevels[level].from)},
                                            {"to", percentText(kLevels[level + 1].from - 1)}});
}

std::string tooFewText() {
    constexpr auto kFewest = static_cast<std::size_t>(SkillStats::kFewestForWeakest);
    return fillNamed(trn("fewer than {count} answer", "fewer than {count} answers", kFewest),
                     {{"count", std::to_string(kFewest)}});
}

// "80% of 12": an accuracy and the answers it is of.
std::string accuracyOfText(const SkillStats::Tally& tally) {
    return fillNamed(tr("{percent} of {answers}"), {{"percent", percentText(tally.accuracy())},
                                                    {"answers", std::to_string(tally.answers)}});
}

// A skill or a mistake named by a log: translated when it is the drill's own.
std::string logWord(std::string_view english) {
    return html(translatedWord(english));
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
    "h1,h2,p,li{overflow-wrap:anywhere}"
    // In the grids of many columns a name is broken only where it is longer
    // than its column may be, never a short one inside a word.
    "table.grid td:first-child,table.levels-grid td:first-child{"
    "overflow-wrap:break-word;max-width:10em}"
    // A skill's name heads a narrow column of figures.
    "table.grid th,table.class-skills td:first-child{white-space:normal}"
    // On screen the class table's many columns keep within a window 1200
    // pixels wide: its headings and cells wrap between words and are padded
    // less.
    "@media screen{table.class th,table.class td{white-space:normal;padding:.3em .5em}}"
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

// Other languages' words run longer than the English: on paper too the
// class table's headings and cells wrap between words, and a section's
// heading, which a longer section moves down the page, never ends a page.
constexpr std::string_view kLongerWordsStyle =
    "@media print{table.class th,table.class td{white-space:normal}h2{break-after:avoid}}";

std::string gradeCell(int grade) {
    return percentText(grade) + " " + std::string(gradeLetter(grade));
}

// The operations of narrowed settings, as the records log's description
// names them (operationsText), in the reader's language.
const char* operationsWords(Operations operations) {
    switch (operations) {
        case Operations::kAddOnly:
            return trc("the operations of a test", "add");
        case Operations::kSubtractOnly:
            return trc("the operations of a test", "subtract");
        case Operations::kBoth:
            break;
    }
    return trc("the operations of a test", "add/subtract");
}

// What a test's problems were drawn from, in a few words: "defaults", or
// every setting when one is narrowed ("numbers 1 to 5, add, no negative
// results"). A seed is left out: it chooses which problems, not how hard.
std::string settingsText(const ProblemSettings& settings) {
    if (sameProblemsDrawn(settings, ProblemSettings{})) {
        return tr("defaults");
    }
    std::string text = fillNamed(tr("numbers {low} to {high}, {operations}"),
                                 {{"low", std::to_string(settings.low)},
                                  {"high", std::to_string(settings.high)},
                                  {"operations", operationsWords(settings.operations)}});
    if (settings.noNegative) {
        // The records log's kNoNegativeText, in the reader's language.
        text += tr(", no negative results");
    }
    return text;
}

// The settings of all a learner's tests, or "mixed" when they differ.
std::string settingsCell(const LearnerStats& stats) {
    return stats.settingsUsed.size() == 1 ? settingsText(stats.settingsUsed.front().settings)
                                          : tr("mixed");
}

// A table's header row, each heading in the chosen language.
std::string headerRow(const std::vector<const char*>& headings) {
    std::string row = "<tr>";
    for (const char* heading : headings) {
        row.append("<th>").append(tr(heading)).append("</th>");
    }
    return row + "</tr>";
}

// "writing answers in lowest terms 8% of 26": the weakest skill, if any.
std::string weakestCell(const SkillStats& skills) {
    const auto weakest = skills.weakest();
    return weakest ? logWord(weakest->first) + " " + accuracyOfText(weakest->second) : "";
}

void writeClassTable(std::ostream& out, const ClassReport& report) {
    const bool skills = report.hasAnswers;
    std::vector<const char*> headings = {N_("learner"), N_("tests"),      N_("first"),
                                         N_("last"),    N_("latest"),     N_("best"),
                                         N_("mean"),    N_("best score"), N_("latest score"),
                                         N_("s/test"),  N_("settings")};
    if (skills) {
        headings.push_back(N_("weakest skill"));
    }
    out << "<table class=\"class\">\n<thead>" << headerRow(headings) << "</thead>\n<tbody>\n";
    for (const LearnerReport* learner : report.tested) {
        const LearnerStats& stats = *learner->stats;
        out << "<tr><td>" << html(*learner->name) << "</td><td class=\"number\">" << stats.tests
            << "</td><td>" << dayInFigures(stats.first) << "</td><td>" << dayInFigures(stats.last)
            << "</td><td>" << gradeCell(stats.latestGrade) << "</td><td>"
            << gradeCell(stats.bestGrade) << "</td><td>" << gradeCell(stats.meanGrade())
            << "</td><td class=\"number\">" << stats.bestScore << "</td><td class=\"number\">"
            << stats.latestScore << "</td><td class=\"number\">"
            << decimalText(stats.meanSeconds(), 1) << "</td><td class=\"settings\">"
            << settingsCell(stats) << "</td>";
        if (skills) {
            out << "<td>" << weakestCell(stats.skills) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n<p class=\"score-note\">"
        << tr("Timed score: the number right times the grade, divided by the seconds taken, cut "
              "to a whole number (ten right in 25 seconds scores 40). A grade or score on "
              "narrowed settings (numbers, operations, no negative results) is not one on the "
              "defaults.")
        << "</p>\n";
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
    out << "<p class=\"legend\">" << tr("Accuracy colours:");
    for (std::size_t level = 0; level < std::size(kLevels); ++level) {
        out << " <span class=\"" << kLevels[level].name << "\">" << rangeText(level) << "</span>";
    }
    out << " <span class=\"" << kTooFew.name << "\">" << tooFewText() << "</span></p>\n";
}

void writeClassSkillTable(std::ostream& out, const ClassView& view) {
    out << "<table class=\"class-skills\">\n<caption>"
        << tr("The class's first answers per skill, weakest first") << "</caption>\n<thead>"
        << headerRow({N_("skill"), N_("answers"), N_("right"), N_("accuracy")})
        << "</thead>\n<tbody>\n";
    for (const auto& [skill, tally] : view.skills) {
        out << "<tr><td>" << logWord(skill) << "</td><td class=\"number\">" << tally.answers
            << "</td><td class=\"number\">" << tally.right << "</td><td class=\"number "
            << levelClass(tally) << "\">" << percentText(tally.accuracy()) << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeClassMistakes(std::ostream& out, const ClassView& view) {
    out << "<table class=\"class-mistakes\">\n<caption>" << tr("Frequent mistakes")
        << "</caption>\n<thead>" << headerRow({N_("mistake"), N_("times"), N_("learners")})
        << "</thead>\n<tbody>\n";
    for (const ClassView::MistakeRow& row : view.mistakes) {
        out << "<tr><td>" << logWord(row.mistake) << "</td><td class=\"number\">" << row.count
            << "</td><td class=\"number\">" << row.learners << "</td></tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

// One row per learner, one column per skill: the accuracy as a number on
// its level's colour, empty under SkillStats::kFewestForWeakest answers.
void writeSkillGrid(std::ostream& out, const ClassView& view) {
    constexpr auto kFewest = static_cast<std::size_t>(SkillStats::kFewestForWeakest);
    out << "<table class=\"grid\">\n<caption>"
        << fillNamed(trn("Accuracy per learner and skill (empty under {count} answer)",
                         "Accuracy per learner and skill (empty under {count} answers)", kFewest),
                     {{"count", std::to_string(kFewest)}})
        << "</caption>\n<thead><tr><th>" << tr("learner") << "</th>";
    for (const auto& skill : view.skills) {
        out << "<th>" << logWord(skill.first) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const ClassView::GridRow& row : view.grid) {
        out << "<tr><td>" << html(row.learner) << "</td>";
        for (const auto& cell : row.cells) {
            if (cell) {
                out << "<td class=\"number " << levelClass(*cell) << "\">"
                    << percentText(cell->accuracy()) << "</td>";
            } else {
                out << "<td></td>";
            }
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

void writeClassSection(std::ostream& out, const ClassReport& report) {
    out << "<section class=\"class-view\">\n<h2>" << tr("The class") << "</h2>\n";
    if (report.hasAnswers) {
        const ClassView& view = report.classView;
        out << "<p class=\"reteach\">" << tr("Re-teach:") << " "
            << htmlNamesOrNone(translatedWords(view.reteach)) << "</p>\n";
        writeClassSkillTable(out, view);
        writeClassMistakes(out, view);
        writeLegend(out);
        writeSkillGrid(out, view);
    } else {
        out << "<p class=\"no-answers\">"
            << (report.datesChosen ? tr("No answers in the dates chosen.")
                                   : tr("No answers in the per-problem log."))
            << "</p>\n";
    }
    out << "<p class=\"absent\">" << tr("Did not practise:") << " "
        << htmlNamesOrNone(report.absent) << "</p>\n</section>\n";
}

// "Put right after a hint: 3 of 5 (...)", where there were hints. The
// skills' words are the drill's own, with nothing to escape.
void writeHintParagraph(std::ostream& out, const HintStats& hints) {
    if (hints.total().hints > 0) {
        out << "<p class=\"hints\">" << tr("Put right after a hint:") << " "
            << hintFiguresText(hints) << "</p>\n";
    }
}

// "In review: 6 of 8 missed problems put right.", for a learner with a
// reviewed test.
void writeReviewOutcome(std::ostream& out, const ReviewOutcomes& outcomes) {
    if (const auto total = outcomes.total()) {
        const auto missed = static_cast<std::size_t>(total->missed);
        // English says "missed problems" of one as well, as the page always has.
        out << "<p class=\"review\">"
            << fillNamed(
                   trn("In review: {right} of {missed} missed problems put right.",
                       "In review: {right} of {missed} missed problems put right.", missed),
                   {{"right", std::to_string(total->putRight)}, {"missed", std::to_string(missed)}})
            << "</p>\n";
    }
}

// Those on the class list who never practised, when a class list was
// given: nothing of theirs is in the logs, so no other part of the page
// can show them.
void writeNotStartedSection(std::ostream& out, const ClassReport& report) {
    if (!report.hasClassList) {
        return;
    }
    out << "<section class=\"not-started\">\n<h2>" << tr("Not started") << "</h2>\n<p>"
        << tr("On the class list, with nothing in the logs:") << " "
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
    out << "<table class=\"skill-weeks\">\n<caption>" << caption << "</caption>\n<thead><tr><th>"
        << tr("skill") << "</th>";
    for (const auto& week : weeks) {
        out << "<th>"
            << fillNamed(tr("week of {monday}"),
                         {{"monday", dayInFigures(dayAfterEpoch(week.first))}})
            << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const auto& skill : order) {
        out << "<tr><td>" << logWord(skill.first) << "</td>";
        for (const auto& week : weeks) {
            const auto found = week.second.find(skill.first);
            if (found == week.second.end()) {
                out << "<td></td>";
                continue;
            }
            const SkillStats::Tally& tally = found->second;
            out << "<td class=\"number " << levelClass(tally) << "\">" << accuracyOfText(tally)
                << "</td>";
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
    writeWeekTable(out, tr("The class's accuracy per skill, week by week"), weeks,
                   report.classView.skills);
}

// A line chart of values over a learner's latest tests, oldest on the left,
// on a scale from 0 to `top`.
struct Chart {
    std::string_view kind;  // "grade", "score" or "minutes"
    std::string caption;
    std::string_view colour;
    const char* quantity;              // the table's heading for a value
    std::string (*valueText)(double);  // "80%", "6", "4.5"
    // A point's title, its value put in: "grade {value}", "{value} minutes".
    const char* point;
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
    return mark == std::floor(mark) ? formatText("%.0f", mark) : decimalText(mark, 1);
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
    // TRANSLATORS: between a chart's scale marks, read aloud: "0, 2.5, 5".
    // Where a decimal comma makes that unclear, "; " reads "0; 2,5; 5".
    const std::string between = trc("between a scale's marks", ", ");
    std::ostringstream scale;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        scale << (i == 0 ? "" : between) << "<line x1=\"" << kLeft << "\" x2=\""
              << kLeft + plotWidth << "\" y1=\"" << y(at[i]) << "\" y2=\"" << y(at[i])
              << "\" stroke=\"#ddd\"/><text x=\"" << kLeft - 6 << "\" y=\"" << y(at[i]) + 4
              << "\" text-anchor=\"end\">" << marks[i] << "</text>";
    }
    const auto label = [](int x, std::string_view anchor, const std::string& day) {
        std::ostringstream text;
        text << "<text x=\"" << x << "\" y=\"" << kChartHeight - 6 << "\"" << anchor << ">" << day
             << "</text>";
        return text.str();
    };
    if (chart.days.size() == 1) {
        out << fillNamed(
            tr("Scale: {marks}; one test, on {day}. "),
            {{"marks", scale.str()},
             {"day", label(kLeft + plotWidth / 2, " text-anchor=\"middle\"", chart.days.front())}});
        return;
    }
    out << fillNamed(
        tr("Scale: {marks}; tests from {first} to {last}. "),
        {{"marks", scale.str()},
         {"first", label(kLeft, "", chart.days.front())},
         {"last", label(kLeft + plotWidth, " text-anchor=\"end\"", chart.days.back())}});
}

// The chart's figures as a table, folded away on the screen.
void writeChartTable(std::ostream& out, const Chart& chart) {
    out << "<details class=\"chart-data\"><summary>"
        << fillNamed(tr("{chart}: the figures"), {{"chart", chart.caption}})
        << "</summary><table class=\"chart-data\"><thead><tr><th>" << tr("test of") << "</th><th>"
        << tr(chart.quantity) << "</th>"
        << (chart.settings.empty() ? "" : "<th>" + std::string(tr("settings")) + "</th>")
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
            << chart.colour << "\"><title>" << chart.days[i] << ": "
            << fillNamed(tr(chart.point), {{"value", chart.valueText(chart.values[i])}})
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

// A grade, whole as every grade is.
std::string gradeText(double value) {
    return percentText(static_cast<int>(std::lround(value)));
}

std::string wholeText(double value) {
    return formatText("%.0f", value);
}

std::string tenthText(double value) {
    return decimalText(value, 1);
}

// The second chart: the timed score, or, when every score is 0 (long tests
// with low grades round down to it), the minutes each test took.
// A chart's caption for the latest `count` tests, from its translated template.
std::string latestCaption(const char* caption, std::size_t count) {
    return fillNamed(caption, {{"count", std::to_string(count)}});
}

Chart secondChart(const std::vector<LearnerStats::RecentTest>& recent) {
    const bool scored =
        std::any_of(recent.begin(), recent.end(), [](const auto& test) { return test.score > 0; });
    Chart chart{.kind = "score",
                .caption = latestCaption(trn("Timed score, latest {count} test",
                                             "Timed score, latest {count} tests", recent.size()),
                                         recent.size()),
                .colour = kScoreColour,
                .quantity = N_("timed score"),
                .valueText = wholeText,
                .point = N_("timed score {value}"),
                .values = {},
                .days = {},
                .settings = {}};
    if (!scored) {
        chart = {
            .kind = "minutes",
            .caption = latestCaption(
                trn("Minutes per test (every timed score 0), latest {count} test",
                    "Minutes per test (every timed score 0), latest {count} tests", recent.size()),
                recent.size()),
            .colour = kMinutesColour,
            .quantity = N_("minutes"),
            .valueText = tenthText,
            .point = N_("{value} minutes"),
            .values = {},
            .days = {},
            .settings = {}};
    }
    for (const auto& test : recent) {
        chart.values.push_back(scored ? test.score : test.seconds / 60);
        chart.days.push_back(dayInFigures(test.started));
    }
    const double highest = *std::max_element(chart.values.begin(), chart.values.end());
    // A score scale goes to 2 at least, so that its middle mark is whole.
    chart.top = roundedTop(std::max(scored ? 2.0 : 1.0, highest));
    return chart;
}

void writeCharts(std::ostream& out, const LearnerStats& stats) {
    const auto recent = stats.recent();
    Chart grade{.kind = "grade",
                .caption = latestCaption(trn("Grade (%), latest {count} test",
                                             "Grade (%), latest {count} tests", recent.size()),
                                         recent.size()),
                .colour = kGradeColour,
                .quantity = N_("grade"),
                .valueText = gradeText,
                .point = N_("grade {value}"),
                .values = {},
                .days = {},
                .settings = {}};
    for (const auto& test : recent) {
        grade.values.push_back(test.grade);
        grade.days.push_back(dayInFigures(test.started));
        grade.settings.push_back(settingsText(test.settings));
    }
    writeChart(out, grade);
    writeChart(out, secondChart(recent));
}

void writeSkillTable(std::ostream& out, const std::vector<SkillStats::Skill>& tallies) {
    out << "<details class=\"chart-data\"><summary>"
        << fillNamed(tr("{chart}: the figures"), {{"chart", tr("Accuracy per skill")}})
        << "</summary><table class=\"chart-data\"><thead>"
        << headerRow({N_("skill"), N_("answers"), N_("right"), N_("accuracy")})
        << "</thead><tbody>";
    for (const auto& [skill, tally] : tallies) {
        out << "<tr><td>" << logWord(skill) << "</td><td class=\"number\">" << tally.answers
            << "</td><td class=\"number\">" << tally.right << "</td><td class=\"number\">"
            << percentText(tally.accuracy()) << "</td></tr>";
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
    // Each column as wide as its widest label: the names', at least 170.
    int nameWidth = 170 - kGap;
    int figureWidth = 0;
    for (const auto& [skill, tally] : tallies) {
        nameWidth = std::max(nameWidth, textWidthAtMost(logWord(skill)));
        figureWidth = std::max(figureWidth, textWidthAtMost(accuracyOfText(tally)));
    }
    const int labelWidth = nameWidth + kGap;
    out << "<figure class=\"chart skill-chart\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        << labelWidth + kBarWidth + kGap + figureWidth << "\" height=\"" << height
        << "\" role=\"img\" aria-label=\"" << tr("Accuracy per skill") << "\">";
    int row = 0;
    for (const auto& [skill, tally] : tallies) {
        const int top = row++ * kRowHeight + 2;
        const Level& level = levelOf(tally);
        // Outlined in its level's colour, so that an empty bar (0%) still
        // shows its level, on paper too.
        const std::string name = logWord(skill);
        const auto answers = static_cast<std::size_t>(tally.answers);
        out << "<text x=\"0\" y=\"" << top + 14 << "\">" << name << "</text>: <rect x=\""
            << labelWidth << "\" y=\"" << top << "\" width=\"" << kBarWidth
            << "\" height=\"18\" fill=\"#eee\" stroke=\"" << level.colour
            << "\" stroke-width=\"2\"/><rect class=\"skill-bar " << level.name << "\" x=\""
            << labelWidth << "\" y=\"" << top << "\" width=\"" << tally.accuracy() * kBarWidth / 100
            << "\" height=\"18\" fill=\"" << level.colour << "\"><title>" << name << ": "
            << fillNamed(
                   trn("{percent} of {count} first answer", "{percent} of {count} first answers",
                       answers),
                   {{"percent", percentText(tally.accuracy())}, {"count", std::to_string(answers)}})
            << "</title></rect><text x=\"" << labelWidth + kBarWidth + kGap << "\" y=\"" << top + 14
            << "\">" << accuracyOfText(tally) << "</text>. ";
    }
    const auto answers = static_cast<std::size_t>(skills.answers());
    // English says "first answers" of one as well, as the page always has.
    out << "</svg><figcaption>"
        << fillNamed(trn("Accuracy per skill, {count} first answers",
                         "Accuracy per skill, {count} first answers", answers),
                     {{"count", std::to_string(answers)}})
        << "</figcaption>";
    writeSkillTable(out, tallies);
    out << "</figure>\n";
}

// "no regrouping (3), wrong sign (1)"
std::string countedList(const std::vector<SkillStats::Counted>& counted) {
    std::string list;
    for (const auto& [what, count] : counted) {
        list += list.empty() ? "" : ", ";
        list += logWord(what) + " (" + std::to_string(count) + ")";
    }
    return list.empty() ? tr("none") : list;
}

// "Settings: defaults, 12 tests; numbers 1 to 5, add, 3 tests"
void writeSettingsUsed(std::ostream& out, const LearnerStats& stats) {
    out << "<p class=\"settings\">" << tr("Settings:") << " ";
    const char* between = "";
    for (const auto& [settings, tests] : stats.settingsUsed) {
        const auto count = static_cast<std::size_t>(tests);
        out << between
            << fillNamed(trn("{settings}, {count} test", "{settings}, {count} tests", count),
                         {{"settings", settingsText(settings)}, {"count", std::to_string(count)}});
        between = "; ";
    }
    out << "</p>\n";
}

// "Tests from: records.txt (root), ada.problems.jsonl (ada)"
void writeSources(std::ostream& out, const LearnerReport& learner) {
    if (!learner.sources.empty()) {
        out << "<p class=\"sources\">" << tr("Tests from:") << " " << sourcesText(learner, html)
            << "</p>\n";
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
        out << "<p class=\"mistakes\">" << tr("Frequent mistakes:") << " "
            << countedList(stats.skills.topMistakes(kMostListed)) << "</p>\n";
        if (const auto missed = stats.skills.mostMissed(kMostListed); !missed.empty()) {
            out << "<p class=\"missed\">" << tr("Missed most:") << " " << countedList(missed)
                << "</p>\n";
        }
        writeHintParagraph(out, stats.hints);
    }
    writeReviewOutcome(out, stats.review);
    out << "</section>\n";
}

// "2026-12-07 to 2026-12-18, made 2026-12-20"
std::string coveredText(const PageDates& dates) {
    const std::string from = dayInWords(dates.from);
    const std::string to = dayInWords(dates.to);
    std::string text;
    if (from.empty() && to.empty()) {
        text = tr("no tests");
    } else if (from.empty()) {
        text = fillNamed(tr("up to {last}"), {{"last", to}});
    } else if (to.empty()) {
        text = fillNamed(tr("from {first} on"), {{"first", from}});
    } else if (from == to) {
        text = from;
    } else {
        text = fillNamed(tr("{first} to {last}"), {{"first", from}, {"last", to}});
    }
    return fillNamed(tr("{covered}, made {day}"),
                     {{"covered", text}, {"day", dayInWords(dates.made)}});
}

}  // namespace

void writeSkillWeeks(std::ostream& out, const LearnerStats& stats) {
    WeekTallies weeks;
    addWeeks(weeks, stats.weeks);
    writeWeekTable(out, tr("Accuracy per skill, week by week"), weeks, stats.skills.skills());
}

void writeHtmlReport(std::ostream& out, const ClassReport& report, const PageDates& dates) {
    // The page is UTF-8, whatever the terminal's character set.
    const TranslateInUtf8 inUtf8;
    const ClassTotals& totals = report.totals;
    const std::string covered = coveredText(dates);
    const auto tests = static_cast<std::size_t>(totals.tests);
    // The page allows itself no scripts and no fetches: it needs neither, and
    // nothing a name could smuggle in can run.
    const std::string language = languageTag();
    out << "<!DOCTYPE html>\n<html lang=\"" << language
        << "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n<title>"
        << fillNamed(tr("mixdrill progress, {covered}"), {{"covered", covered}})
        << "</title>\n<style>" << kStyle << kLevelsStyle
        << (language == "en" ? "" : kLongerWordsStyle) << "</style>\n</head>\n<body>\n<h1>"
        << fillNamed(tr("Progress, {covered}"), {{"covered", covered}})
        << "</h1>\n<p class=\"total\">"
        << fillNamed(trn("{learners}, {count} test", "{learners}, {count} tests", tests),
                     {{"learners", learnersText(totals)}, {"count", std::to_string(tests)}});
    if (totals.tests > 0) {
        out << fillNamed(tr(", {first} to {last}, mean grade {grade}, {seconds} s per test"),
                         {{"first", dayInWords(totals.firstDay)},
                          {"last", dayInWords(totals.lastDay)},
                          {"grade", gradeCell(totals.meanGrade)},
                          {"seconds", decimalText(totals.meanSeconds, 1)}});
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
