#include "progress/progress_output.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/display_text.h"
#include "records/format_text.h"
#include "records/grade_table.h"

namespace mixdrill {
namespace {

// Eight levels, lowest grades first: three for failing grades, then one for
// each letter from D up (A+ is the full block).
constexpr std::array<int, 7> kLevelFloors = {30, 50, 60, 70, 80, 90, 98};
constexpr std::array<std::string_view, 8> kBlocks = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
constexpr std::string_view kAsciiLevels = "_.-:=+*#";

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

std::string gradeText(int grade) {
    const std::string_view letter = gradeLetter(grade);
    return formatText("%3d%% %-2.*s", grade, static_cast<int>(letter.size()), letter.data());
}

void writePadded(std::ostream& out, const DisplayText& cell, std::size_t width) {
    out << cell.text << std::string(width - std::min(width, cell.width), ' ');
}

// A field as RFC 4180 has it: quoted when it holds a comma, a quote or a
// line break (or starts or ends with a blank, which some readers trim), with
// each quote doubled.
std::string csvField(std::string_view field) {
    const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                        field.starts_with(' ') || field.ends_with(' ');
    if (!quoted) {
        return std::string(field);
    }
    std::string text = "\"";
    for (char c : field) {
        text += c;
        if (c == '"') {
            text += '"';
        }
    }
    return text + "\"";
}

}  // namespace

void writeSummaryTable(std::ostream& out, const LearnerSummary& summary, bool utf8) {
    constexpr std::string_view kLearner = "learner";
    std::size_t nameWidth = kLearner.size();
    const auto learners = summary.learners();
    for (const auto* learner : learners) {
        nameWidth = std::max(nameWidth, displayText(learner->first, utf8).width);
    }
    writePadded(out, {std::string(kLearner), kLearner.size()}, nameWidth);
    out << "  tests  first       last        latest   best     mean     "
           "best score  latest score  s/test  trend (latest 20)\n";

    std::int64_t gradeSum = 0;
    double elapsedSum = 0;
    std::string first;
    std::string last;
    for (const auto* learner : learners) {
        const auto& [name, stats] = *learner;
        writePadded(out, displayText(name, utf8), nameWidth);
        out << formatText("  %5lld  %s  %s  %s  %s  %s  %10d  %12d  %6.1f  ",
                          static_cast<long long>(stats.tests), stats.first.dateText().c_str(),
                          stats.last.dateText().c_str(), gradeText(stats.latestGrade).c_str(),
                          gradeText(stats.bestGrade).c_str(), gradeText(stats.meanGrade()).c_str(),
                          stats.bestScore, stats.latestScore, stats.meanSeconds())
            << trendText(stats.trend(), utf8) << '\n';
        gradeSum += stats.gradeSum;
        elapsedSum += stats.elapsedSum;
        first = first.empty() ? stats.first.dateText() : std::min(first, stats.first.dateText());
        last = std::max(last, stats.last.dateText());
    }

    const auto tests = static_cast<long long>(summary.tests());
    out << formatText("total: %zu learners, %lld tests", learners.size(), tests);
    if (tests > 0) {
        const int mean = meanGrade(gradeSum, tests);
        const std::string_view letter = gradeLetter(mean);
        out << formatText(", %s to %s, mean grade %d%% %.*s, %.1f s per test", first.c_str(),
                          last.c_str(), mean, static_cast<int>(letter.size()), letter.data(),
                          elapsedSum / static_cast<double>(tests));
    }
    out << '\n';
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
        const std::string ended = test.ended.isoText();
        const std::string right = formatText("%d/%d", test.right, test.problemCount);
        out << formatText("%.10s %s  %7s s  %5s  %s  %5d\n", ended.c_str(), ended.c_str() + 11,
                          test.elapsedText.c_str(), right.c_str(), gradeText(test.grade).c_str(),
                          test.score);
    }
}

void writeCsvHeader(std::ostream& out) {
    out << "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
           "score\r\n";
}

void writeCsvRow(std::ostream& out, const TestRecord& record) {
    out << csvField(record.name) << ',' << record.ended.isoText() << ',' << record.started.isoText()
        << ',' << record.elapsedText << ',' << record.right << ',' << record.problemCount << ','
        << record.grade << ',' << record.letter << ',' << record.score << "\r\n";
}

}  // namespace mixdrill
