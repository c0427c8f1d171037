#include "progress/text_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/display_text.h"
#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "progress/figures_text.h"
#include "progress/text_table.h"
#include "records/grade_table.h"
#include "records/local_forms.h"
#include "records/local_time.h"

namespace mixdrill {
namespace {

constexpr std::string_view kIndent = "  ";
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

// A cell of the program's own text in the chosen language (a translated
// word, a day, a decimal), with the columns it takes on the terminal.
DisplayText shownCell(const std::string& text, bool utf8) {
    return utf8 ? displayText(text, true) : plainCell(text);
}

// A table's heading in the chosen language, with the columns it takes.
DisplayText heading(const char* english, bool utf8) {
    return shownCell(tr(english), utf8);
}

DisplayText indentedHeading(const char* english, bool utf8) {
    const DisplayText shown = heading(english, utf8);
    return {std::string(kIndent) + shown.text, shown.width + kIndent.size()};
}

// A list's label ("frequent mistakes:") in the chosen language, indented.
std::string label(const char* english) {
    return std::string(kIndent) + tr(english) + " ";
}

// A skill named by a log, as a table heading: translated when it is one of
// the drill's; else a byte a column, as the table always took a log's words.
DisplayText skillHeading(const std::string& skill, bool utf8) {
    const std::string shown = translatedWord(skill);
    return shown == skill ? plainCell(displayText(skill, utf8).text) : heading(skill.c_str(), utf8);
}

// "Class: 90 answers".
std::string classAnswersLine(std::int64_t answers) {
    const auto count = static_cast<std::size_t>(answers);
    return fillNamed(trn("Class: {count} answer", "Class: {count} answers", count),
                     {{"count", std::to_string(count)}});
}

// "Ada: 12 answers".
std::string learnerAnswersLine(const std::string& learner, std::int64_t answers) {
    const auto count = static_cast<std::size_t>(answers);
    return fillNamed(trn("{learner}: {count} answer", "{learner}: {count} answers", count),
                     {{"learner", learner}, {"count", std::to_string(count)}});
}

std::string gradeText(int grade) {
    const std::string_view letter = gradeLetter(grade);
    return formatText("%3d%% %-2.*s", grade, static_cast<int>(letter.size()), letter.data());
}

// The table's columns, in the order shown, each with its rank in giving way
// to a narrow terminal.
std::vector<TextColumn> summaryColumns(const ClassReport& report, bool utf8) {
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
    std::vector<TextColumn> columns = {
        {heading(N_("learner"), utf8), false, 0, {}},
        {heading(N_("tests"), utf8), true, 0, {}},
        {heading(N_("first"), utf8), false, 8, {}},
        {heading(N_("last"), utf8), false, 4, {}},
        {heading(N_("latest"), utf8), false, 3, {}},
        {heading(N_("best"), utf8), false, 9, {}},
        {heading(N_("mean"), utf8), false, 2, {}},
        {heading(N_("best score"), utf8), true, 10, {}},
        {heading(N_("latest score"), utf8), true, 7, {}},
        {heading(N_("s/test"), utf8), true, 6, {}},
        {heading(N_("weakest skill"), utf8), false, 1, {}},
        {heading(N_("trend (latest 20)"), utf8), false, 5, {}},
    };
    for (const LearnerReport* learner : report.tested) {
        const std::string& name = *learner->name;
        const LearnerStats& stats = *learner->stats;
        const std::array<DisplayText, kCount> row = {
            displayText(name, utf8),
            plainCell(std::to_string(stats.tests)),
            shownCell(dayInFigures(stats.first), utf8),
            shownCell(dayInFigures(stats.last), utf8),
            plainCell(gradeText(stats.latestGrade)),
            plainCell(gradeText(stats.bestGrade)),
            plainCell(gradeText(stats.meanGrade())),
            plainCell(std::to_string(stats.bestScore)),
            plainCell(std::to_string(stats.latestScore)),
            shownCell(decimalText(stats.meanSeconds(), 1), utf8),
            displayText(weakestSkillText(stats.skills), utf8),
            {trendText(stats.trend(), utf8), stats.trend().size()},
        };
        for (std::size_t i = 0; i < kCount; ++i) {
            columns[i].cells.push_back(row.at(i));
        }
    }
    // Those on the class list who never practised have a row that says so.
    for (const std::string& name : report.notStarted) {
        for (std::size_t i = 0; i < kCount; ++i) {
            columns[i].cells.push_back(i == kName     ? displayText(name, utf8)
                                       : i == kTests  ? plainCell("0")
                                       : i == kLatest ? heading(N_("not started"), utf8)
                                                      : plainCell(""));
        }
    }
    if (!report.hasAnswers) {
        columns.erase(columns.begin() + kWeakest);
    }
    return columns;
}

// Writes `line` in lines of at most `width` columns (0: one line), broken
// at its blanks; each line after the first indented by `hanging` blanks. A
// byte is taken for a column, which a name in UTF-8 never takes less of. A
// word too long for its line's indent is indented less, as far as it fits;
// one too long for any line has one to itself, indented.
void writeWrapped(std::ostream& out, std::string_view line, std::size_t width,
                  std::size_t hanging) {
    if (width == 0) {
        out << line << '\n';
        return;
    }
    const auto indentFor = [width](std::size_t indent, std::string_view word) {
        return std::string(word.size() > width ? indent : std::min(indent, width - word.size()),
                           ' ');
    };
    const std::size_t start = std::min(line.find_first_not_of(' '), line.size());
    std::string current(line.substr(0, start));
    bool firstWord = true;
    for (std::size_t at = start; at < line.size();) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, end - at);
        if (firstWord) {
            current = indentFor(start, word);
        } else if (current.size() + 1 + word.size() > width) {
            out << current << '\n';
            current = indentFor(hanging, word);
        } else {
            current += ' ';
        }
        current += word;
        firstWord = false;
        at = end + 1;
    }
    out << current << '\n';
}

// A line of a list ("  frequent mistakes: ..."), broken between words to
// fit `width` (0: no limit), each line after the first indented under the
// list's words.
void writeListLine(std::ostream& out, const std::string& line, std::size_t width) {
    writeWrapped(out, line, width, 2 * kIndent.size());
}

CutMark cutMarkFor(bool utf8) {
    return utf8 ? CutMark{"…", 1} : CutMark{"~", 1};
}

// "familiar 8": the level, and the answers it was judged from; "not
// started" alone.
std::string levelText(const SkillLevel& level) {
    const std::string word = translatedWord(levelWord(level.level));
    return level.answers == 0 ? word : word + " " + std::to_string(level.answers);
}

// A skill's name, marked when it is set for the class.
std::string skillName(const LevelView& view, std::size_t i) {
    return translatedWord(wordOf(view.skills[i])) + (view.setForClass[i] ? " *" : "");
}

DisplayText indented(const DisplayText& shown) {
    return {std::string(kIndent) + shown.text, shown.width + kIndent.size()};
}

void writeLevelGrid(std::ostream& out, const LevelView& view, bool utf8, std::size_t width) {
    writeListLine(
        out, std::string(kIndent) + tr("level per learner and skill (with the answers counted):"),
        width);
    std::vector<TextColumn> columns = {{indentedHeading(N_("learner"), utf8), false, 0, {}}};
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        columns.push_back({shownCell(skillName(view, i), utf8), false, 0, {}});
    }
    for (const LevelView::Row& row : view.rows) {
        columns[0].cells.push_back(indented(displayText(row.learner, utf8)));
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            columns[i + 1].cells.push_back(shownCell(levelText(row.cells[i]), utf8));
        }
    }
    writeFoldedTable(out, std::move(columns), width, cutMarkFor(utf8));
}

void writeLevelCounts(std::ostream& out, const LevelView& view, bool utf8, std::size_t width) {
    writeListLine(out, std::string(kIndent) + tr("learners at each level per skill:"), width);
    std::vector<TextColumn> columns = {{indentedHeading(N_("skill"), utf8), false, 0, {}}};
    for (std::size_t level = 0; level < kLevelCount; ++level) {
        columns.push_back({heading(std::string(levelWord(static_cast<Level>(level))).c_str(), utf8),
                           true,
                           0,
                           {}});
    }
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        columns[0].cells.push_back(shownCell(std::string(kIndent) + skillName(view, i), utf8));
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            columns[level + 1].cells.push_back(plainCell(std::to_string(view.counts[i].at(level))));
        }
    }
    writeFoldedTable(out, std::move(columns), width, cutMarkFor(utf8));
}

void writeClassLevels(std::ostream& out, const LevelView& view, bool utf8, std::size_t width) {
    if (view.skills.empty()) {
        return;
    }
    writeLevelGrid(out, view, utf8, width);
    writeLevelCounts(out, view, utf8, width);
    if (std::find(view.setForClass.begin(), view.setForClass.end(), true) !=
        view.setForClass.end()) {
        writeListLine(
            out, std::string(kIndent) + tr("* set for the class to practise (practice-skills)"),
            width);
    }
}

// "mastered 12 (check due 2026-12-21)", "practising 16 (stuck)": a level as
// the learner's own line says it, with its delayed check or that the
// learner is stuck.
std::string learnerLevelText(const SkillLevel& level) {
    if (level.stuck) {
        return fillNamed(tr("{level} (stuck)"), {{"level", levelText(level)}});
    }
    if (level.dueDay) {
        return fillNamed(
            tr("{level} (check due {day})"),
            {{"level", levelText(level)}, {"day", dayInFigures(dayAfterEpoch(*level.dueDay))}});
    }
    return levelText(level);
}

void writeLearnerLevels(std::ostream& out, const SkillLevels& levels, std::size_t width) {
    std::string text;
    for (const Skill skill : kAllSkills) {
        const SkillLevel& level = levels.at(static_cast<std::size_t>(skill));
        if (level.answers > 0) {
            text.append(text.empty() ? "" : ", ")
                .append(translatedWord(wordOf(skill)))
                .append(" ")
                .append(learnerLevelText(level));
        }
    }
    writeListLine(out, label(N_("levels:")) + (text.empty() ? tr("none yet") : text), width);
}

// "  put right after a hint: 3 of 5 (...)" where there were hints.
void writeHintLine(std::ostream& out, const HintStats& hints, std::size_t width) {
    if (hints.total().hints > 0) {
        writeListLine(out, label(N_("put right after a hint:")) + hintFiguresText(hints), width);
    }
}

// "  in review: 6 of 8 missed problems put right", for a learner with a
// reviewed test.
void writeReviewOutcomeLine(std::ostream& out, const ReviewOutcomes& outcomes, std::size_t width) {
    if (const auto total = outcomes.total()) {
        writeListLine(out, label(N_("in review:")) + reviewOutcomeText(*total), width);
    }
}

constexpr std::size_t kMostListed = 3;

// "no regrouping (3), wrong sign (1)"
std::string countedList(const std::vector<SkillStats::Counted>& counted, bool utf8) {
    std::string text;
    for (const auto& [what, count] : counted) {
        text += text.empty() ? "" : ", ";
        text += displayText(translatedWord(what), utf8).text + " (" + std::to_string(count) + ")";
    }
    return text.empty() ? tr("none") : text;
}

void writeSkillTable(std::ostream& out, const std::vector<SkillStats::Skill>& ranked, bool utf8,
                     std::size_t width) {
    std::vector<TextColumn> columns = {
        {indentedHeading(N_("skill"), utf8), false, 0, {}},
        {heading(N_("answers"), utf8), true, 0, {}},
        {heading(N_("right"), utf8), true, 0, {}},
        {heading(N_("accuracy"), utf8), true, 0, {}},
    };
    for (const auto& [skill, tally] : ranked) {
        const DisplayText shown = displayText(translatedWord(skill), utf8);
        columns[0].cells.push_back(
            {std::string(kIndent) + shown.text, shown.width + kIndent.size()});
        columns[1].cells.push_back(plainCell(std::to_string(tally.answers)));
        columns[2].cells.push_back(plainCell(std::to_string(tally.right)));
        columns[3].cells.push_back(plainCell(std::to_string(tally.accuracy()) + "%"));
    }
    writeFoldedTable(out, std::move(columns), width, cutMarkFor(utf8));
}

// "a, b, c", or "none".
std::string nameList(const std::vector<std::string>& names, bool utf8) {
    std::string text;
    for (const std::string& name : names) {
        text.append(text.empty() ? "" : ", ").append(displayText(name, utf8).text);
    }
    return text.empty() ? tr("none") : text;
}

// Those on the class list with nothing in the logs, when there is a list.
void writeNotStarted(std::ostream& out, const ClassReport& report, bool utf8, std::size_t width) {
    if (report.hasClassList) {
        writeListLine(out, label(N_("not started:")) + nameList(report.notStarted, utf8), width);
    }
}

// "improper fraction (6, 1 learner)"
std::string classMistakes(const std::vector<ClassView::MistakeRow>& rows, bool utf8) {
    std::string text;
    for (const ClassView::MistakeRow& row : rows) {
        const auto learners = static_cast<std::size_t>(row.learners);
        text.append(text.empty() ? "" : ", ")
            .append(displayText(translatedWord(row.mistake), utf8).text);
        text.append(" (").append(std::to_string(row.count)).append(", ");
        text.append(fillNamed(trn("{count} learner", "{count} learners", learners),
                              {{"count", std::to_string(learners)}}))
            .append(")");
    }
    return text.empty() ? tr("none") : text;
}

// One row per learner, one column per skill, as on the page; "-" where a
// learner has too few answers in a skill to tell.
void writeSkillGrid(std::ostream& out, const ClassView& view, bool utf8, std::size_t width) {
    writeListLine(out,
                  std::string(kIndent) +
                      fillNamed(trn("accuracy per learner and skill (- under {fewest} answer):",
                                    "accuracy per learner and skill (- under {fewest} answers):",
                                    SkillStats::kFewestForWeakest),
                                {{"fewest", std::to_string(SkillStats::kFewestForWeakest)}}),
                  width);
    std::vector<TextColumn> columns = {{indentedHeading(N_("learner"), utf8), false, 0, {}}};
    for (const auto& skill : view.skills) {
        columns.push_back({skillHeading(skill.first, utf8), true, 0, {}});
    }
    for (const ClassView::GridRow& row : view.grid) {
        const DisplayText shown = displayText(row.learner, utf8);
        columns[0].cells.push_back(
            {std::string(kIndent) + shown.text, shown.width + kIndent.size()});
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const auto& cell = row.cells[i];
            columns[i + 1].cells.push_back(
                plainCell(cell ? std::to_string(cell->accuracy()) + "%" : "-"));
        }
    }
    writeFoldedTable(out, std::move(columns), width, cutMarkFor(utf8));
}

void writeClassSkills(std::ostream& out, const ClassReport& report, bool utf8, std::size_t width) {
    const ClassView& view = report.classView;
    writeListLine(out, classAnswersLine(view.answers), width);
    writeListLine(out, label(N_("re-teach:")) + nameList(translatedWords(view.reteach), utf8),
                  width);
    writeSkillTable(out, view.skills, utf8, width);
    writeListLine(out, label(N_("frequent mistakes:")) + classMistakes(view.mistakes, utf8), width);
    writeSkillGrid(out, view, utf8, width);
    writeClassLevels(out, report.levelView, utf8, width);
    writeListLine(out, label(N_("did not practise:")) + nameList(report.absent, utf8), width);
    writeNotStarted(out, report, utf8, width);
}

}  // namespace

void writeSummaryTable(std::ostream& out, const ClassReport& report, bool utf8, std::size_t width) {
    writeTextTable(out, summaryColumns(report, utf8), width, cutMarkFor(utf8));

    const ClassTotals& totals = report.totals;
    const auto tests = static_cast<std::size_t>(totals.tests);
    const std::string label = tr("total:");
    const std::string counts =
        label + " " + learnersText(totals) + ", " +
        fillNamed(trn("{count} test", "{count} tests", tests), {{"count", std::to_string(tests)}});
    if (totals.tests == 0) {
        out << counts << '\n';
        return;
    }
    const std::string_view letter = gradeLetter(totals.meanGrade);
    const std::string span =
        fillNamed(tr(", {first} to {last},"),
                  {{"first", dayInWords(totals.firstDay)}, {"last", dayInWords(totals.lastDay)}});
    const std::string means = fillNamed(tr("mean grade {grade}% {letter}, {seconds} s per test"),
                                        {{"grade", std::to_string(totals.meanGrade)},
                                         {"letter", std::string(letter)},
                                         {"seconds", decimalText(totals.meanSeconds, 1)}});
    // Every line after the first is indented under the label.
    const std::size_t hanging = displayText(label, utf8).width + 1;
    if (width == 0 || counts.size() + span.size() + 1 + means.size() <= width) {
        out << counts << span << ' ' << means << '\n';
        return;
    }
    // The means on a line of their own when the counts fit on theirs; else
    // the whole broken between words.
    if (counts.size() + span.size() <= width) {
        out << counts << span << '\n';
        writeWrapped(out, std::string(hanging, ' ') + means, width, hanging);
    } else {
        writeWrapped(out, counts + span + ' ' + means, width, hanging);
    }
}

void writeLearnerTests(std::ostream& out, std::string_view name,
                       const std::vector<TestRecord>& tests, bool utf8) {
    const DisplayText shown = displayText(name, utf8);
    if (tests.empty()) {
        out << fillNamed(tr("No tests recorded for \"{learner}\"."), {{"learner", shown.text}})
            << '\n';
        return;
    }
    out << fillNamed(tr("Tests of \"{learner}\", oldest first:"), {{"learner", shown.text}})
        << '\n';
    // Each cell at the width of its kind, so that the columns are as wide
    // as their headings need and no wider.
    std::vector<TextColumn> columns = {
        {heading(N_("ended"), utf8), false, 0, {}}, {heading(N_("elapsed"), utf8), true, 0, {}},
        {heading(N_("right"), utf8), true, 0, {}},  {heading(N_("grade"), utf8), false, 0, {}},
        {heading(N_("score"), utf8), true, 0, {}},
    };
    for (const TestRecord& test : tests) {
        // The day as the language writes it, and the time of day.
        const std::string ended = test.ended.isoText();
        const std::string right = formatText("%d/%d", test.right, test.problemCount);
        columns[0].cells.push_back(
            shownCell(dayInFigures(test.ended) + " " + ended.substr(11), utf8));
        columns[1].cells.push_back(plainCell(formatText("%7s s", test.elapsedText.c_str())));
        columns[2].cells.push_back(plainCell(formatText("%5s", right.c_str())));
        columns[3].cells.push_back(plainCell(gradeText(test.grade)));
        columns[4].cells.push_back(plainCell(formatText("%5d", test.score)));
    }
    writeTextTable(out, std::move(columns), 0);
}

void writeLearnerSkills(std::ostream& out, const LearnerReport& learner, bool utf8,
                        std::size_t width) {
    const SkillStats& skills = learner.stats->skills;
    writeListLine(out, learnerAnswersLine(displayText(*learner.name, utf8).text, skills.answers()),
                  width);
    writeSkillTable(out, skills.skills(), utf8, width);
    writeListLine(
        out, label(N_("frequent mistakes:")) + countedList(skills.topMistakes(kMostListed), utf8),
        width);
    if (const auto missed = skills.mostMissed(kMostListed); !missed.empty()) {
        writeListLine(out, label(N_("missed most:")) + countedList(missed, utf8), width);
    }
    writeLearnerLevels(out, learner.levels, width);
    writeReviewOutcomeLine(out, learner.stats->review, width);
    writeHintLine(out, learner.stats->hints, width);
}

namespace {

// "tests from: records.txt (root), ada.problems.jsonl (ada)", so that a
// test forged in a pupil's own log is seen to come from it.
void writeSourcesLine(std::ostream& out, const LearnerReport& learner, bool utf8,
                      std::size_t width) {
    if (learner.sources.empty()) {
        return;
    }
    const auto shown = [utf8](std::string_view text) { return displayText(text, utf8).text; };
    writeListLine(out, label(N_("tests from:")) + sourcesText(learner, shown), width);
}

// First of all, who is stuck on what: "Stuck (15 answers or more and still
// practising): Cara on borrowing; Finn on borrowing, carrying"; nothing
// when no one is.
void writeStuckLine(std::ostream& out, const LevelView& view, bool utf8, std::size_t width) {
    const std::vector<StuckLearner> stuck = stuckLearners(view);
    if (stuck.empty()) {
        return;
    }
    std::string list;
    for (const StuckLearner& learner : stuck) {
        std::vector<std::string> skills;
        for (const Skill skill : learner.skills) {
            skills.push_back(std::string(wordOf(skill)));
        }
        list.append(list.empty() ? "" : "; ")
            .append(fillNamed(tr("{learner} on {skills}"),
                              {{"learner", displayText(learner.learner, utf8).text},
                               {"skills", nameList(translatedWords(skills), utf8)}}));
    }
    writeWrapped(out,
                 fillNamed(trn("Stuck ({count} answer or more and still practising): {list}",
                               "Stuck ({count} answers or more and still practising): {list}",
                               kStuckAnswers),
                           {{"count", std::to_string(kStuckAnswers)}, {"list", list}}),
                 width, 2 * kIndent.size());
}

}  // namespace

void writeSkillsReport(std::ostream& out, const ClassReport& report, bool utf8, std::size_t width) {
    if (!report.problemLogRead) {
        writeListLine(
            out, tr("No answers to go by: --skills needs a per-problem log (mixdrill --log FILE)."),
            width);
        return;
    }
    if (!report.hasAnswers) {
        // Who did not practise is known all the same.
        writeListLine(out,
                      report.datesChosen ? tr("Class: no answers in the dates chosen")
                                         : tr("Class: no answers in the per-problem log"),
                      width);
        writeListLine(out, label(N_("did not practise:")) + nameList(report.absent, utf8), width);
        writeNotStarted(out, report, utf8, width);
        return;
    }
    writeStuckLine(out, report.levelView, utf8, width);
    writeClassSkills(out, report, utf8, width);
    for (const LearnerReport& learner : report.learners) {
        if (learner.stats->skills.answers() > 0) {
            out << '\n';
            writeLearnerSkills(out, learner, utf8, width);
            writeSourcesLine(out, learner, utf8, width);
        }
    }
}

}  // namespace mixdrill
