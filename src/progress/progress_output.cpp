/*
 * Writes the summariser's two plain-text reports: the table of learners with its total line, and
 * the list of one learner's tests. For the table, summaryColumns turns the summary into columns of
 * cells, and writeTextTable is given them with the width to fit. The total line is laid out here
 * instead, on one line if it fits and otherwise split, with writeWrapped breaking it between
 * words. The list of tests has fixed field widths and takes no account of the terminal's width.
 */
#include "progress/progress_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/display_text.h"
#include "console/format_text.h"
#include "progress/text_table.h"
#include "records/grade_table.h"

namespace mixdrill {
namespace {

// Eight levels, lowest grades first: three for failing grades, then one for
// each letter from D up (A+ is the full block).
constexpr std::array<int, 7> kLevelFloors = {30, 50, 60, 70, 80, 90, 98};
// One entry more than kLevelFloors, because a grade may reach none of the floors. kAsciiLevels is
// indexed by the same level and needs the same eight entries.
constexpr std::array<std::string_view, 8> kBlocks = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
constexpr std::string_view kAsciiLevels = "_.-:=+*#";

// A grade's level is the number of floors it reaches: 75 reaches 30, 50, 60 and 70, so level 4,
// drawn as "▅" or "=". Below 30 the level is 0.
std::string trendText(const std::vector<int>& grades, bool utf8) {
    std::string text;
    for (int grade : grades) {
        const auto level = static_cast<std::size_t>(std::count_if(
            kLevelFloors.begin(), kLevelFloors.end(), [&](int floor) { return grade >= floor; }));
        if (utf8) {
            text += kBlocks.at(level);
        } else {
            text += kAsciiLevels.at(level);
        }
    }
    return text;
}

// Pads to seven characters so that grades line up: 70 with the letter C gives " 70% C ". The
// letter's length is passed along because a string_view need not end in a null character.
std::string gradeText(int grade) {
    const std::string_view letter = gradeLetter(grade);
    return formatText("%3d%% %-2.*s", grade, static_cast<int>(letter.size()), letter.data());
}

// The table's columns, in the order shown, each with its rank in giving way
// to a narrow terminal.
std::vector<TextColumn> summaryColumns(const LearnerSummary& summary, bool utf8) {
    // The order here must match both the list of columns and the row array below, since cells are
    // placed by index.
    enum Column : std::size_t {
        kName,
        kTests,
        kFirst,
        kLast,
        kLatest,
        kBest,
        kMean,
        kBestScore,
        kLatestScore,
        kSeconds,
        kWeakest,
        kTrend,
        kCount
    };
    // The learner and tests columns share rank 0; the other ten each have a rank of their own,
    // from 1 to 10.
    std::vector<TextColumn> columns = {
        {"learner", false, 0, {}},       {"tests", true, 0, {}},
        {"first", false, 8, {}},         {"last", false, 4, {}},
        {"latest", false, 3, {}},        {"best", false, 9, {}},
        {"mean", false, 2, {}},          {"best score", true, 10, {}},
        {"latest score", true, 7, {}},   {"s/test", true, 6, {}},
        {"weakest skill", false, 1, {}}, {"trend (latest 20)", false, 5, {}},
    };
    for (const auto* learner : summary.testedLearners()) {
        const auto& [name, stats] = *learner;
        // The trend's cell is given its width as the number of grades, not of bytes: a block
        // character takes three bytes in UTF-8 but one column, so 20 grades are 60 bytes and 20
        // columns.
        const std::array<DisplayText, kCount> row = {
            displayText(name, utf8),
            plainCell(std::to_string(stats.tests)),
            plainCell(stats.first.dateText()),
            plainCell(stats.last.dateText()),
            plainCell(gradeText(stats.latestGrade)),
            plainCell(gradeText(stats.bestGrade)),
            plainCell(gradeText(stats.meanGrade())),
            plainCell(std::to_string(stats.bestScore)),
            plainCell(std::to_string(stats.latestScore)),
            plainCell(formatText("%.1f", stats.meanSeconds())),
            displayText(weakestSkillText(stats.skills), utf8),
            {trendText(stats.trend(), utf8), stats.trend().size()},
        };
        for (std::size_t i = 0; i < kCount; ++i) {
            columns[i].cells.push_back(row.at(i));
        }
    }
    // Those on the class list who never practised have a row that says so.
    for (const std::string& name : summary.notStartedLearners()) {
        // Columns with nothing to say still get an empty cell, so that all columns keep the same
        // number of rows.
        for (std::size_t i = 0; i < kCount; ++i) {
            columns[i].cells.push_back(i == kName     ? displayText(name, utf8)
                                       : i == kTests  ? plainCell("0")
                                       : i == kLatest ? plainCell("not started")
                                                      : plainCell(""));
        }
    }
    // Removed only after the rows are filled: the loops above index by Column, and taking this one
    // out earlier would shift the trend and leave the last index past the end.
    if (!summary.hasAnswers()) {
        columns.erase(columns.begin() + kWeakest);
    }
    return columns;
}

constexpr std::size_t kTotalIndent = std::string_view("total: ").size();

// Writes `line` in lines of at most `width` columns (ASCII, a column a
// character), broken at its blanks; each line after the first indented by
// kTotalIndent. A word too long for any line has one to itself.
void writeWrapped(std::ostream& out, std::string_view line, std::size_t width) {
    // Leading blanks are kept as the first line's indent. In a line of blanks alone nothing is
    // found, and min turns that into the line's size.
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    std::string current(line.substr(0, start));
    bool firstWord = true;
    for (std::size_t at = start; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, end - at);
        // The 1 is the blank before the word: 18 characters and a word of 4 need 23 columns, so a
        // width of 22 starts a new line. The first word is never moved down, which would leave a
        // line of indent alone.
        if (!firstWord && current.size() + 1 + word.size() > width) {
            out << current << '\n';
            current.assign(kTotalIndent, ' ');
        } else if (!firstWord) {
            current += ' ';
        }
        current += word;
        firstWord = false;
        // Steps over the blank; after the last word this passes the end and stops the loop.
        at = end + 1;
    }
    out << current << '\n';
}

}  // namespace

void writeSummaryTable(std::ostream& out, const LearnerSummary& summary, bool utf8,
                       std::size_t width) {
    writeTextTable(out, summaryColumns(summary, utf8), width,
                   utf8 ? CutMark{"…", 1} : CutMark{"~", 1});

    const ClassTotals totals = summary.totals();
    const std::string counts = "total: " + learnersText(totals) + ", " +
                               countText(static_cast<std::size_t>(totals.tests), "test");
    // Without tests there are no days or means to show, as when the whole class has yet to start.
    if (totals.tests == 0) {
        out << counts << '\n';
        return;
    }
    const std::string_view letter = gradeLetter(totals.meanGrade);
    const std::string span =
        formatText(", %s to %s,", totals.firstDay.c_str(), totals.lastDay.c_str());
    const std::string means =
        formatText("mean grade %d%% %.*s, %.1f s per test", totals.meanGrade,
                   static_cast<int>(letter.size()), letter.data(), totals.meanSeconds);
    // Width 0 means no limit, and the 1 is the blank before the means. With 50 characters of
    // counts and days and 40 of means, one line needs 91 columns; at 80 the means go below, 47
    // wide with their indent, and at 40 the whole is wrapped.
    if (width == 0 || counts.size() + span.size() + 1 + means.size() <= width) {
        out << counts << span << ' ' << means << '\n';
        return;
    }
    // The means on a line of their own when the counts fit on theirs; else
    // the whole broken between words. Every line after the first is
    // indented under "total: ".
    if (counts.size() + span.size() <= width) {
        out << counts << span << '\n';
        writeWrapped(out, std::string(kTotalIndent, ' ') + means, width);
    } else {
        writeWrapped(out, counts + span + ' ' + means, width);
    }
}

void writeLearnerTests(std::ostream& out, std::string_view name,
                       const std::vector<TestRecord>& tests, bool utf8) {
    const DisplayText shown = displayText(name, utf8);
    if (tests.empty()) {
        out << "No tests recorded for \"" << shown.text << "\".\n";
        return;
    }
    out << "Tests of \"" << shown.text << "\", oldest first:\n";
    out << "ended                  elapsed  right  grade    score\n";
    for (const TestRecord& test : tests) {
        // The first ten characters are printed as the date and those from the twelfth on as the
        // time, so the character between them gives way to a blank. The text must be at least
        // eleven characters long for the second pointer to stay inside it.
        const std::string ended = test.ended.isoText();
        const std::string right = formatText("%d/%d", test.right, test.problemCount);
        // These widths are matched by hand to the heading above and must change with it. They are
        // minimums, so a longer value pushes the rest of its line to the right.
        out << formatText("%.10s %s  %7s s  %5s  %s  %5d\n", ended.c_str(), ended.c_str() + 11,
                          test.elapsedText.c_str(), right.c_str(), gradeText(test.grade).c_str(),
                          test.score);
    }
}

}  // namespace mixdrill
