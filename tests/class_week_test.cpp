// A teacher's questions, asked of a week of one class: a records log and a
// per-problem log of the same nine tests (2026-12-06 to 2026-12-14, one
// record written twice), as the drill wrote them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "console/display_text.h"
#include "files/log_folder.h"
#include "progress/progress_app.h"
#include "read_file.h"
#include "temp_dir.h"
#include "utf8_locale.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

// These paths are put together once, when the program starts, from the MIXDRILL_FIXTURES macro.
// Strings at namespace scope in one source file are initialised from top to bottom, so a constant
// built from another, as kDuplicateWarning is from kRecords, has to stay below it. Moved above, it
// would read a string that has not been constructed yet.
const std::string kRecords = std::string(MIXDRILL_FIXTURES) + "/class_week_records.txt";
// One JSON object per line, one line per answer. The tests pass this log before or after the
// records log, so nothing here may come to depend on a fixed order of the file arguments.
const std::string kProblems = std::string(MIXDRILL_FIXTURES) + "/class_week_problems.jsonl";
// Two weeks of a smaller class, 2026-12-07 to 2026-12-18, from
// make_class_fortnight.py: Cara leaves right values in the wrong form, Emma
// is "emma" in the second week, Finn practised in the first week only, and
// Gus has few answers in the skill he gets wrong most.
const std::string kFortnightRecords =
    std::string(MIXDRILL_FIXTURES) + "/class_fortnight_records.txt";
// Kept apart from the records path because several tests give one log without the other. The
// weakest skill, the skills listing and the levels come from the answers in this file, while
// dates, grades and scores can be had from the records alone.
const std::string kFortnightProblems =
    std::string(MIXDRILL_FIXTURES) + "/class_fortnight_problems.jsonl";
// The warning quotes the path as it was given on the command line, which is why it is built from
// kRecords. It is expected where the dates chosen take in the record written twice, and absent
// where they leave it out: a run from 2026-12-07 to 2026-12-13 warns, one of 2026-12-13 alone or
// from 2026-12-14 on does not.
const std::string kDuplicateWarning =
    "mixdrill-progress: " + kRecords + ": dropped 1 duplicate test\n";

// What one run leaves behind: its exit status and the full text of its two streams. progress()
// fills it by position, so the order of the fields matters: out and err are both strings, and
// swapping them would still compile while every check compared the wrong stream.
struct ProgressRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the program's own entry point in this process, with string streams in place of standard
// output and standard error. The defaults stand for a run with no known terminal: with 0 columns
// the table comes out at full width, with 80 it is cut down to fit. The time matters to the tests
// that look for the day a web page was made; the others leave it at 0.
ProgressRun progress(const std::vector<std::string>& args, std::size_t terminalColumns = 0,
                     std::time_t now = 0) {
    std::ostringstream out;
    std::ostringstream err;
    // The surroundings are named field by field, and a field left out, such as classSkills, keeps
    // its default. The test of the class's skills needs that field, so it calls runProgress itself
    // instead of using this helper.
    const int status = runProgress(args, out, err,
                                   RunSurroundings{.terminalColumns = terminalColumns, .now = now});
    return {status, out.str(), err.str()};
}

// The line that ends a learner's part of --skills: the files their answers
// and tests came from, each with the login of the account that owns it.
std::string testsFrom(const std::vector<std::string>& files) {
    std::string line = "  tests from: ";
    for (const std::string& file : files) {
        struct stat status {};
        EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
        line += (&file == files.data() ? "" : ", ") + file + " (" + loginOfUid(status.st_uid) + ")";
    }
    return line + "\n";
}

// `text` without `line`, which it must hold `times` times.
std::string withoutLine(const std::string& text, const std::string& line, std::size_t times) {
    std::string rest = text;
    std::size_t found = 0;
    for (std::size_t at = rest.find(line); at != std::string::npos; at = rest.find(line, at)) {
        rest.erase(at, line.size());
        ++found;
    }
    EXPECT_EQ(found, times) << text;
    return rest;
}

using ClassWeekTest = testing::Utf8LocaleTest;

// The mean in the total is taken over tests, not over learners. Ada's 80, 70 and 100 make 250,
// Ben's two make 180, Zoë's 140 and 李华's 130: 700 over 9 tests is 77.8, shown as 78%. Averaging
// the four learners' means would give 77%. The duplicated record must be dropped before this, or
// there would be ten tests.
TEST_F(ClassWeekTest, TheTableFitsAnEightyColumnTerminal) {
    const std::string fits =
        "learner  tests  last        latest   mean     weakest skill\n"
        "Ada          3  2026-12-11  100% A+   83% B   borrowing 40% of 5\n"
        "Ben          2  2026-12-12   80% B    90% A   borrowing 60% of 5\n"
        "Zoë          2  2026-12-13   40% F    70% C   unlike denominators 64% of 11\n"
        "李华         2  2026-12-14  100% A+   65% D   unlike denominators 50% of 8\n"
        "total: 4 learners, 9 tests, 2026-12-06 to 2026-12-14,\n"
        "       mean grade 78% C+, 79.0 s per test\n";
    // From the terminal's width, or from --width; the logs in either order.
    for (const ProgressRun& run :
         {progress({kRecords, kProblems}, 80), progress({"--width", "80", kProblems, kRecords})}) {
        // Both runs are held to the same text, so the two ways of giving the width and the two
        // orders of the logs cannot drift apart. The warning goes to the error stream and leaves
        // the status at 0: a duplicate is dropped and reported, not treated as a failure.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, fits);
        EXPECT_EQ(run.err, kDuplicateWarning);
    }
    // The width is measured in terminal columns, not in bytes or characters. 李华 is two characters
    // but fills four columns, so it is followed by nine blanks where Ada, three columns wide, is
    // followed by ten; both bring the count of tests to the same column. The checks above have
    // shown both outputs equal to this text, so measuring it once covers them both.
    std::istringstream lines(fits);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(displayText(line, true).width, 80U) << line;
    }
}

// Every line of the table and its total keeps to --width, however narrow,
// with a class list (the total's longest line) and with a name too long for
// any width (cut, its end marked).
TEST_F(ClassWeekTest, EveryLineKeepsToTheWidthAsked) {
    const testing::TempDir dir;
    const std::string list = (dir.path() / "list.txt").string();
    const std::string longName = "Bartholomew-Maximilian Featherstonehaugh";
    std::ofstream(list) << "Cara\nFinn\nGus\nemma\nHana\n" << longName << "\n";
    for (const std::size_t width : {20U, 21U, 33U, 40U, 57U, 80U, 81U, 120U}) {
        const std::string columns = std::to_string(width);
        for (const auto& args :
             {std::vector<std::string>{"--width", columns, kFortnightRecords, kFortnightProblems},
              std::vector<std::string>{"--width", columns, "--class", list, kFortnightRecords,
                                       kFortnightProblems}}) {
            const ProgressRun run = progress(args);
            EXPECT_EQ(run.status, 0);
            std::istringstream lines(run.out);
            std::size_t count = 0;
            for (std::string line; std::getline(lines, line); ++count) {
                EXPECT_LE(displayText(line, true).width, width) << args[3] << ": " << line;
            }
            EXPECT_GE(count, 6U) << run.out;
            // Broken only between words: every word of the total is still there.
            EXPECT_NE(run.out.find("233.3"), std::string::npos) << run.out;
        }
    }
    const ProgressRun narrow = progress({"--width", "20", "--class", list, kFortnightRecords});
    EXPECT_NE(narrow.out.find("\nBartholomew-…      0\n"), std::string::npos) << narrow.out;
    EXPECT_EQ(progress({"--width", "40", kFortnightRecords})
                  .out.substr(progress({"--width", "40", kFortnightRecords}).out.find("total: ")),
              "total: 4 learners, 9 tests, 2026-12-07\n"
              "       to 2026-12-18, mean grade 58% F,\n"
              "       233.3 s per test\n");
}

// The words of `text`, blanks of any kind and number between them.
std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Whether `line` is folded under a list's first line: indented under its
// words, or a word alone that is too long for that indent and indented less.
bool foldedLine(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    return line.starts_with("    ") ||
           (start != std::string::npos && line.find(' ', start) == std::string::npos);
}

// The line of `out` that starts with `start` and the lines folded under it.
std::string listFrom(const std::string& out, const std::string& start) {
    const std::size_t from = out.find("\n" + start);
    std::string list;
    std::istringstream lines(out.substr(from == std::string::npos ? out.size() : from + 1));
    for (std::string line; std::getline(lines, line) && (list.empty() || foldedLine(line));) {
        list += line + "\n";
    }
    return list;
}

// --skills keeps to --width too: its lists broken between words, its
// tables' names cut, its grids folded; only a word longer than a line (a
// file's path) has a line of its own past it.
TEST_F(ClassWeekTest, SkillsKeepToTheWidthAsked) {
    const std::string wide = progress({"--skills", kFortnightRecords, kFortnightProblems}).out;
    for (const std::size_t width : {20U, 33U, 40U, 57U, 80U}) {
        const ProgressRun run = progress(
            {"--skills", "--width", std::to_string(width), kFortnightRecords, kFortnightProblems});
        EXPECT_EQ(run.status, 0);
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(displayText(line, true).width <= width || wordsOf(line).size() == 1)
                << width << ": " << line;
        }
        for (const char* list : {"  frequent mistakes:", "  levels:", "  tests from:"}) {
            EXPECT_EQ(wordsOf(listFrom(run.out, list)), wordsOf(listFrom(wide, list)))
                << width << ": " << list;
        }
    }
    // Folded, a grid loses no cell where nothing needs cutting.
    const std::string folded =
        progress({"--skills", "--width", "40", kFortnightRecords, kFortnightProblems}).out;
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t found = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count(folded, "practising"), count(wide, "practising"));
    EXPECT_EQ(count(folded, "%"), count(wide, "%"));
    EXPECT_NE(folded.find("\n  learner  negative result  borrowing\n  Cara                100%"),
              std::string::npos)
        << folded;
}

TEST_F(ClassWeekTest, SinceAndUntilKeepOneWeek) {
    const ProgressRun week =
        progress({"--since", "2026-12-07", "--until", "2026-12-13", kRecords, kProblems});
    EXPECT_EQ(week.status, 0);
    EXPECT_EQ(week.err, kDuplicateWarning);
    EXPECT_EQ(week.out,
              "learner  tests  first       last        latest   best     mean     best "
              "score  latest score  s/test  weakest skill                  trend (latest "
              "20)\n"
              "Ada          3  2026-12-07  2026-12-11  100% A+  100% A+   83% B          "
              " 12            12    79.0  borrowing 40% of 5             ▆▅█\n"
              "Ben          2  2026-12-08  2026-12-12   80% B   100% A+   90% A          "
              " 12             8    79.0  borrowing 60% of 5             █▆\n"
              "Zoë          1  2026-12-13  2026-12-13   40% F    40% F    40% F          "
              "  2             2    79.0                                 ▂\n"
              "李华         1  2026-12-10  2026-12-10   30% F    30% F    30% F            "
              "1             1    79.0  whole-number operand 40% of 5  ▂\n"
              "total: 4 learners, 7 tests, 2026-12-07 to 2026-12-13, mean grade 71% C, "
              "79.0 s per test\n");

    // Every output keeps to the span: one learner's listing and skills...
    const ProgressRun ada =
        progress({"--learner", "Ada", "--until", "2026-12-09", kRecords, kProblems});
    EXPECT_EQ(ada.out,
              "Tests of \"Ada\", oldest first:\n"
              "ended                  elapsed  right  grade    score\n"
              "2026-12-07 14:01:19       79 s   8/10   80% B       8\n"
              "2026-12-09 14:01:19       79 s   7/10   70% C       6\n"
              "\n"
              "Ada: 20 answers\n"
              "  skill                 answers  right  accuracy\n"
              "  borrowing                   3      0        0%\n"
              "  negative result             5      3       60%\n"
              "  unlike denominators         6      4       67%\n"
              "  like denominators           1      1      100%\n"
              "  whole-number operand       10     10      100%\n"
              "  whole-number result         3      3      100%\n"
              "  frequent mistakes: no regrouping (3), other wrong answers (2)\n"
              "  levels: like denominators practising 1, unlike denominators practising 6, "
              "borrowing practising 3, negative result practising 5, whole-number operand kept 10, "
              "whole-number result familiar 3\n");
    // ...the totals, in the singular where they are one...
    EXPECT_EQ(progress({"--since", "2026-12-14", kRecords}).out,
              "learner  tests  first       last        latest   best     mean     best score  "
              "latest score  s/test  trend (latest 20)\n"
              "李华         1  2026-12-14  2026-12-14  100% A+  100% A+  100% A+          12  "
              "          12    79.0  █\n"
              "total: 1 learner, 1 test, 2026-12-14 to 2026-12-14, mean grade 100% A+, 79.0 s "
              "per test\n");
    EXPECT_EQ(progress({"--since", "2026-12-15", kRecords}).out,
              "learner  tests  first  last  latest  best  mean  best score  latest score  s/test  "
              "trend (latest 20)\n"
              "total: 0 learners, 0 tests\n");
    // ...and the CSV rows.
    const ProgressRun csv = progress({"--csv", "--since", "2026-12-14", kRecords, kProblems});
    EXPECT_EQ(csv.out,
              "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
              "score,operations,lowest,highest,no negative results,seed\r\n"
              "李华,2026-12-14T16:01:19,2026-12-14T16:00:00,79,10,10,100,A+,12,add and subtract,"
              "1,10,no,42\r\n");
    EXPECT_EQ(csv.err, "");
}

TEST_F(ClassWeekTest, SkillsShowWhatEachLearnerGetsWrong) {
    const ProgressRun skills = progress({"--skills", "--since", "2026-12-12", kProblems, kRecords});
    EXPECT_EQ(skills.status, 0);
    // Every learner's answers and tests came from the two logs.
    EXPECT_EQ(
        withoutLine(skills.out, testsFrom({kProblems, kRecords}), 3),
        "Class: 30 answers\n"
        "  re-teach: none\n"
        "  skill                            answers  right  accuracy\n"
        "  borrowing                              3      1       33%\n"
        "  unlike denominators                   13      9       69%\n"
        "  negative result                        6      5       83%\n"
        "  whole-number operand                  12     10       83%\n"
        "  carrying                               4      4      100%\n"
        "  like denominators                      3      3      100%\n"
        "  whole-number result                    7      7      100%\n"
        "  writing answers in lowest terms        4      4      100%\n"
        "  frequent mistakes: no common denominator (6, 1 learner), no regrouping (2, 1 learner)\n"
        "  accuracy per learner and skill (- under 5 answers):\n"
        "  learner  borrowing  unlike denominators  negative result  whole-number operand  "
        "carrying  like denominators  whole-number result  writing answers in lowest terms\n"
        "  Ben              -                 100%                -                     -         "
        "-                  -                    -                                -\n"
        "  Zoë              -                    -                -                     -         "
        "-                  -                    -                                -\n"
        "  李华             -                    -                -                  100%         "
        "-                  -                    -                                -\n"
        "  level per learner and skill (with the answers counted):\n"
        "  learner  like denominators  unlike denominators  borrowing     carrying      negative "
        "result  whole-number operand  whole-number result  writing answers in lowest terms\n"
        "  Ben      practising 1       mastered 5           practising 2  familiar 2    familiar 2 "
        "      familiar 2            familiar 2           practising 1\n"
        "  Zoë      familiar 2         practising 4         not started   practising 1  practising "
        "1     practising 4          mastered 4           familiar 2\n"
        "  李华     not started        mastered 4           practising 1  practising 1  familiar 3 "
        "      mastered 6            practising 1         practising 1\n"
        "  learners at each level per skill:\n"
        "  skill                            not started  practising  familiar  mastered  kept\n"
        "  like denominators                          1           1         1         0     0\n"
        "  unlike denominators                        0           1         0         2     0\n"
        "  borrowing                                  1           2         0         0     0\n"
        "  carrying                                   0           2         1         0     0\n"
        "  negative result                            0           1         2         0     0\n"
        "  whole-number operand                       0           1         1         1     0\n"
        "  whole-number result                        0           1         1         1     0\n"
        "  writing answers in lowest terms            0           2         1         0     0\n"
        "  did not practise: Ada\n"
        "\n"
        "Ben: 10 answers\n"
        "  skill                            answers  right  accuracy\n"
        "  borrowing                              2      0        0%\n"
        "  carrying                               2      2      100%\n"
        "  like denominators                      1      1      100%\n"
        "  negative result                        2      2      100%\n"
        "  unlike denominators                    5      5      100%\n"
        "  whole-number operand                   2      2      100%\n"
        "  whole-number result                    2      2      100%\n"
        "  writing answers in lowest terms        1      1      100%\n"
        "  frequent mistakes: no regrouping (2)\n"
        "  levels: like denominators practising 1, unlike denominators mastered 5 (check due "
        "2026-12-14), borrowing practising 2, carrying familiar 2, negative result familiar 2, "
        "whole-number operand familiar 2, whole-number result familiar 2, writing answers in "
        "lowest terms practising 1\n"
        "\n"
        "Zoë: 10 answers\n"
        "  skill                            answers  right  accuracy\n"
        "  negative result                        1      0        0%\n"
        "  unlike denominators                    4      0        0%\n"
        "  whole-number operand                   4      2       50%\n"
        "  carrying                               1      1      100%\n"
        "  like denominators                      2      2      100%\n"
        "  whole-number result                    4      4      100%\n"
        "  writing answers in lowest terms        2      2      100%\n"
        "  frequent mistakes: no common denominator (6)\n"
        "  levels: like denominators familiar 2, unlike denominators practising 4, carrying "
        "practising 1, negative result practising 1, whole-number operand practising 4, "
        "whole-number result mastered 4 (check due 2026-12-15), writing answers in lowest terms "
        "familiar 2\n"
        "\n"
        "李华: 10 answers\n"
        "  skill                            answers  right  accuracy\n"
        "  borrowing                              1      1      100%\n"
        "  carrying                               1      1      100%\n"
        "  negative result                        3      3      100%\n"
        "  unlike denominators                    4      4      100%\n"
        "  whole-number operand                   6      6      100%\n"
        "  whole-number result                    1      1      100%\n"
        "  writing answers in lowest terms        1      1      100%\n"
        "  frequent mistakes: none\n"
        "  levels: unlike denominators mastered 4 (check due 2026-12-16), borrowing practising 1, "
        "carrying practising 1, negative result familiar 3, whole-number operand mastered 6 (check "
        "due 2026-12-16), whole-number result practising 1, writing answers in lowest terms "
        "practising 1\n");
    // Without a per-problem log there is nothing to go by.
    EXPECT_EQ(progress({"--skills", kRecords}).out,
              "No answers to go by: --skills needs a per-problem log (mixdrill --log FILE).\n");
}

TEST_F(ClassWeekTest, JsonHoldsTheSummaryForScripts) {
    const ProgressRun json = progress(
        {"--json", "--since=2026-12-13", "--until=2026-12-13", kProblems, kRecords, kProblems});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "mixdrill-progress: " + kProblems + ": dropped 10 duplicate answers\n");
    EXPECT_TRUE(json.out.starts_with("{\n  \"learners\": [\n")) << json.out;
    // The levels have a test of their own (LevelsAtAGlance...). The files
    // are each named once, in the order read, though one is named twice.
    auto summary = nlohmann::ordered_json::parse(json.out);
    const auto sourceOf = [](const std::string& file) {
        struct stat status {};
        EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
        return nlohmann::ordered_json{{"file", file}, {"owner", loginOfUid(status.st_uid)}};
    };
    const nlohmann::ordered_json sources = {sourceOf(kProblems), sourceOf(kRecords)};
    for (auto& learner : summary["learners"]) {
        EXPECT_EQ(learner["sources"], sources);
        EXPECT_EQ(learner["other_sources"], 0);
        learner.erase("levels");
        learner.erase("sources");
        learner.erase("other_sources");
    }
    summary["class"].erase("levels");
    EXPECT_EQ(summary, nlohmann::ordered_json::parse(R"json(
{
 "learners": [
  {
   "name": "Zoë",
   "tests": 1,
   "first": "2026-12-13",
   "last": "2026-12-13",
   "latest_grade": 40,
   "latest_letter": "F",
   "best_grade": 40,
   "mean_grade": 40,
   "best_score": 2,
   "latest_score": 2,
   "mean_seconds": 79.0,
   "recent": [
    {
     "ended": "2026-12-13T09:01:19",
     "grade": 40,
     "score": 2
    }
   ],
   "answers": 10,
   "skills": [
    {
     "skill": "negative result",
     "answers": 1,
     "right": 0,
     "accuracy": 0
    },
    {
     "skill": "unlike denominators",
     "answers": 4,
     "right": 0,
     "accuracy": 0
    },
    {
     "skill": "whole-number operand",
     "answers": 4,
     "right": 2,
     "accuracy": 50
    },
    {
     "skill": "carrying",
     "answers": 1,
     "right": 1,
     "accuracy": 100
    },
    {
     "skill": "like denominators",
     "answers": 2,
     "right": 2,
     "accuracy": 100
    },
    {
     "skill": "whole-number result",
     "answers": 4,
     "right": 4,
     "accuracy": 100
    },
    {
     "skill": "writing answers in lowest terms",
     "answers": 2,
     "right": 2,
     "accuracy": 100
    }
   ],
   "weakest": null,
   "mistakes": [
    {
     "mistake": "no common denominator",
     "count": 6
    }
   ],
   "missed": [],
   "review": null,
   "hints": {
    "given": 0,
    "put_right": 0,
    "skills": []
   }
  }
 ],
 "total": {
  "learners": 1,
  "learners_with_tests": 1,
  "tests": 1,
  "first": "2026-12-13",
  "last": "2026-12-13",
  "mean_grade": 40,
  "mean_seconds": 79.0
 },
 "class": {
  "stuck": [],
  "answers": 10,
  "reteach": [],
  "skills": [
   {
    "skill": "negative result",
    "answers": 1,
    "right": 0,
    "accuracy": 0
   },
   {
    "skill": "unlike denominators",
    "answers": 4,
    "right": 0,
    "accuracy": 0
   },
   {
    "skill": "whole-number operand",
    "answers": 4,
    "right": 2,
    "accuracy": 50
   },
   {
    "skill": "carrying",
    "answers": 1,
    "right": 1,
    "accuracy": 100
   },
   {
    "skill": "like denominators",
    "answers": 2,
    "right": 2,
    "accuracy": 100
   },
   {
    "skill": "whole-number result",
    "answers": 4,
    "right": 4,
    "accuracy": 100
   },
   {
    "skill": "writing answers in lowest terms",
    "answers": 2,
    "right": 2,
    "accuracy": 100
   }
  ],
  "mistakes": [
   {
    "mistake": "no common denominator",
    "count": 6,
    "learners": 1
   }
  ],
  "did_not_practise": [
   "Ada",
   "Ben",
   "李华"
  ],
  "grid": [
   {
    "learner": "Zoë",
    "skills": [
     {
      "skill": "negative result",
      "accuracy": null
     },
     {
      "skill": "unlike denominators",
      "accuracy": null
     },
     {
      "skill": "whole-number operand",
      "accuracy": null
     },
     {
      "skill": "carrying",
      "accuracy": null
     },
     {
      "skill": "like denominators",
      "accuracy": null
     },
     {
      "skill": "whole-number result",
      "accuracy": null
     },
     {
      "skill": "writing answers in lowest terms",
      "accuracy": null
     }
    ]
   }
  ]
 }
}
)json"));
}

// The page comes in addition to the usual output, not in its place. In the failing run the folder
// "no" does not exist, so the page cannot be created. By then the logs have been read, which is
// why the duplicate warning stands before the error, and the status is 1. The end of the message
// is the system's own text for a missing path.
TEST_F(ClassWeekTest, TheWebPageIsWrittenWhereAsked) {
    testing::TempDir dir;
    const std::string page = (dir.path() / "week.html").string();
    const ProgressRun run = progress({"--html", page, kRecords, kProblems});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("learner  tests  first")) << "the table is still shown";
    const std::string missing = (dir.path() / "no" / "week.html").string();
    const ProgressRun failed = progress({"--html", missing, kRecords});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, kDuplicateWarning + "mixdrill-progress: " + missing +
                              ": cannot write the page: No such file or directory\n");
}

TEST_F(ClassWeekTest, ANameSpelledTwoWaysIsOneLearnerShownByTheLatestSpelling) {
    const ProgressRun table = progress({"--width", "200", kFortnightRecords, kFortnightProblems});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, "");
    EXPECT_EQ(table.out,
              "learner  tests  first       last        latest   best     mean     best score  "
              "latest score  s/test  weakest skill                  trend (latest 20)\n"
              "Cara         3  2026-12-08  2026-12-18   20% F    30% F    20% F            0       "
              "      0   300.0  whole-number result 0% of 5    ▁▂▁\n"
              "Finn         2  2026-12-07  2026-12-10  100% A+  100% A+   95% A            5       "
              "      5   200.0                                 ▇█\n"
              "Gus          2  2026-12-11  2026-12-17   80% B    80% B    80% B            4       "
              "      4   150.0                                 ▆▆\n"
              "emma         2  2026-12-09  2026-12-16   60% D    60% D    55% F            1       "
              "      1   250.0  whole-number operand 43% of 7  ▃▄\n"
              "total: 4 learners, 9 tests, 2026-12-07 to 2026-12-18, mean grade 58% F, 233.3 s per "
              "test\n");
    // --learner takes any spelling, finds both weeks, and heads them with
    // the name as last written in the logs.
    for (const std::string spelling : {"Emma", "EMMA", "  emma "}) {
        const ProgressRun emma =
            progress({"--learner", spelling, kFortnightRecords, kFortnightProblems});
        EXPECT_TRUE(emma.out.starts_with("Tests of \"emma\", oldest first:\n")) << emma.out;
        EXPECT_NE(emma.out.find("2026-12-09 11:04:10      250 s   5/10   50% F       1\n"
                                "2026-12-16 11:04:10      250 s   6/10   60% D       1\n"
                                "\n"
                                "emma: 20 answers\n"),
                  std::string::npos)
            << emma.out;
    }
    EXPECT_EQ(progress({"--learner", "Emm", kFortnightRecords}).out,
              "No tests recorded for \"Emm\".\n");
}

TEST_F(ClassWeekTest, FormErrorsAreCountedAndTheWeakestSkillNeedsFiveAnswers) {
    const ProgressRun skills =
        progress({"--skills", "--since", "2026-12-14", kFortnightProblems, kFortnightRecords});
    EXPECT_EQ(skills.status, 0);
    EXPECT_EQ(
        withoutLine(skills.out, testsFrom({kFortnightProblems, kFortnightRecords}), 3),
        "Class: 40 answers\n"
        "  re-teach: whole-number result, writing answers in lowest terms\n"
        "  skill                            answers  right  accuracy\n"
        "  whole-number result                    5      0        0%\n"
        "  writing answers in lowest terms       13      3       23%\n"
        "  negative result                        8      6       75%\n"
        "  whole-number operand                  15     13       87%\n"
        "  unlike denominators                   19     17       89%\n"
        "  borrowing                              5      5      100%\n"
        "  carrying                               2      2      100%\n"
        "  like denominators                      4      4      100%\n"
        "  frequent mistakes: improper fraction (6, 1 learner), whole number as a fraction (5, 1 "
        "learner), not in lowest terms (4, 1 learner), parts added or subtracted separately (4, 1 "
        "learner), wrong sign (2, 1 learner)\n"
        "  accuracy per learner and skill (- under 5 answers):\n"
        "  learner  whole-number result  writing answers in lowest terms  negative result  "
        "whole-number operand  unlike denominators  borrowing  carrying  like denominators\n"
        "  Cara                      0%                              17%                -          "
        "        100%                 100%          -         -                  -\n"
        "  Gus                        -                                -                -          "
        "           -                    -          -         -                  -\n"
        "  emma                       -                                -                -          "
        "           -                  67%          -         -                  -\n"
        "  level per learner and skill (with the answers counted):\n"
        "  learner  like denominators  unlike denominators  borrowing     carrying     negative "
        "result  whole-number operand  whole-number result  writing answers in lowest terms\n"
        "  Cara     practising 2       kept 10              practising 2  familiar 2   familiar 3  "
        "     kept 8                practising 5         practising 12\n"
        "  Gus      practising 1       familiar 3           familiar 2    not started  practising "
        "2     mastered 4            not started          not started\n"
        "  emma     practising 1       practising 6         practising 1  not started  familiar 3  "
        "     practising 3          not started          practising 1\n"
        "  learners at each level per skill:\n"
        "  skill                            not started  practising  familiar  mastered  kept\n"
        "  like denominators                          0           3         0         0     0\n"
        "  unlike denominators                        0           1         1         0     1\n"
        "  borrowing                                  0           2         1         0     0\n"
        "  carrying                                   2           0         1         0     0\n"
        "  negative result                            0           1         2         0     0\n"
        "  whole-number operand                       0           1         0         1     1\n"
        "  whole-number result                        2           1         0         0     0\n"
        "  writing answers in lowest terms            1           2         0         0     0\n"
        "  did not practise: Finn\n"
        "\n"
        "Cara: 20 answers\n"
        "  skill                            answers  right  accuracy\n"
        "  whole-number result                    5      0        0%\n"
        "  writing answers in lowest terms       12      2       17%\n"
        "  borrowing                              2      2      100%\n"
        "  carrying                               2      2      100%\n"
        "  like denominators                      2      2      100%\n"
        "  negative result                        3      3      100%\n"
        "  unlike denominators                   10     10      100%\n"
        "  whole-number operand                   8      8      100%\n"
        "  frequent mistakes: improper fraction (6), whole number as a fraction (5), not in lowest "
        "terms (4)\n"
        "  missed most: 2  +  2 (2)\n"
        "  levels: like denominators practising 2, unlike denominators kept 10, borrowing "
        "practising 2, carrying familiar 2, negative result familiar 3, whole-number operand kept "
        "8, whole-number result practising 5, writing answers in lowest terms practising 12\n"
        "\n"
        "Gus: 10 answers\n"
        "  skill                 answers  right  accuracy\n"
        "  negative result             2      0        0%\n"
        "  borrowing                   2      2      100%\n"
        "  like denominators           1      1      100%\n"
        "  unlike denominators         3      3      100%\n"
        "  whole-number operand        4      4      100%\n"
        "  frequent mistakes: wrong sign (2)\n"
        "  levels: like denominators practising 1, unlike denominators familiar 3, borrowing "
        "familiar 2, negative result practising 2, whole-number operand mastered 4 (check due "
        "2026-12-19)\n"
        "\n"
        "emma: 10 answers\n"
        "  skill                            answers  right  accuracy\n"
        "  whole-number operand                   3      1       33%\n"
        "  unlike denominators                    6      4       67%\n"
        "  borrowing                              1      1      100%\n"
        "  like denominators                      1      1      100%\n"
        "  negative result                        3      3      100%\n"
        "  writing answers in lowest terms        1      1      100%\n"
        "  frequent mistakes: parts added or subtracted separately (4)\n"
        "  levels: like denominators practising 1, unlike denominators practising 6, borrowing "
        "practising 1, negative result familiar 3, whole-number operand practising 3, writing "
        "answers in lowest terms practising 1\n");
    // With no dates, the absent are those whose latest test is more than a
    // week before the latest of all: Finn's is 8 days before.
    const std::string whole = progress({"--skills", kFortnightProblems, kFortnightRecords}).out;
    EXPECT_NE(whole.find("  did not practise: Finn\n"), std::string::npos) << whole;
    const std::string untilFinn =
        progress({"--skills", "--until", "2026-12-17", kFortnightProblems, kFortnightRecords}).out;
    EXPECT_NE(untilFinn.find("  did not practise: none\n"), std::string::npos) << untilFinn;
    const ProgressRun json =
        progress({"--json", "--since", "2026-12-14", kFortnightProblems, kFortnightRecords});
    const auto learners = nlohmann::json::parse(json.out)["learners"];
    ASSERT_EQ(learners.size(), 3U);
    EXPECT_EQ(learners[0]["mistakes"], nlohmann::json::parse(R"json(
        [{"mistake": "improper fraction", "count": 6},
         {"mistake": "whole number as a fraction", "count": 5},
         {"mistake": "not in lowest terms", "count": 4}])json"));
    // Gus's 0% in negative results is from 2 answers: not his weakest; his
    // wrong signs count against negative results alone, so he has none.
    EXPECT_EQ(learners[1]["weakest"], nullptr);
    EXPECT_EQ(learners[1]["skills"][0]["skill"], "negative result");
    EXPECT_EQ(learners[2]["name"], "emma");
    const auto theClass = nlohmann::json::parse(json.out)["class"];
    // Cara's form errors count against writing answers in lowest terms, and
    // her whole numbers written as fractions against whole-number results,
    // not against the problems' other skills.
    EXPECT_EQ(
        theClass["reteach"],
        nlohmann::json::parse(R"(["whole-number result", "writing answers in lowest terms"])"));
    EXPECT_EQ(theClass["mistakes"][0], nlohmann::json::parse(
                                           R"({"mistake": "improper fraction", "count": 6,
                                            "learners": 1})"));
    EXPECT_EQ(theClass["did_not_practise"], nlohmann::json::parse(R"(["Finn"])"));
    // The grid as in --skills: null where there are fewer than 5 answers.
    EXPECT_EQ(theClass["grid"][0], nlohmann::json::parse(R"json(
        {"learner": "Cara",
         "skills": [{"skill": "whole-number result", "accuracy": 0},
                    {"skill": "writing answers in lowest terms", "accuracy": 17},
                    {"skill": "negative result", "accuracy": null},
                    {"skill": "whole-number operand", "accuracy": 100},
                    {"skill": "unlike denominators", "accuracy": 100},
                    {"skill": "borrowing", "accuracy": null},
                    {"skill": "carrying", "accuracy": null},
                    {"skill": "like denominators", "accuracy": null}]})json"));
    // Missed most: only what was missed more than once, in every output.
    EXPECT_EQ(learners[0]["missed"],
              nlohmann::json::parse(R"([{"problem": "2  +  2", "count": 2}])"));
    EXPECT_EQ(learners[1]["missed"], nlohmann::json::array());
    // The page shows the same: the form errors, and the weakest with its count.
    testing::TempDir dir;
    const std::string page = (dir.path() / "fortnight.html").string();
    EXPECT_EQ(progress({"--html", page, kFortnightRecords, kFortnightProblems}).status, 0);
    const std::string html = testing::readFile(page);
    EXPECT_NE(html.find("whole-number operand 43% of 7"), std::string::npos);
    EXPECT_NE(html.find("improper fraction ("), std::string::npos);
    EXPECT_EQ(html.find(">Emma<"), std::string::npos) << "one learner, shown as emma";
    // The class comes first: re-teach, the grid, and who did not practise.
    const std::size_t classSection = html.find("<h2>The class</h2>");
    EXPECT_LT(classSection, html.find("<table class=\"class\">"));
    EXPECT_NE(html.find("<tr><td>emma</td><td></td><td></td><td class=\"number high\">100%</td>"
                        "<td></td><td class=\"number low\">58%</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>improper fraction</td><td class=\"number\">12</td>"
                        "<td class=\"number\">1</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<p class=\"absent\">Did not practise: Finn</p>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"missed\">Missed most: 2  +  2 (2)</p>"), std::string::npos);
    // Nobody else missed a problem twice: no other "Missed most".
    EXPECT_EQ(html.find("<p class=\"missed\">"), html.rfind("<p class=\"missed\">"));
}

// A per-problem log read, but none of its answers in the dates: the skills
// and the page say so, and still who did not practise.
TEST_F(ClassWeekTest, DatesWithNoAnswersStillShowWhoDidNotPractise) {
    // The last test of the week was on the 14th, so these dates leave no tests and no answers. The
    // dates and logs are kept in a list of their own, so that both runs below use the same ones
    // and differ in the kind of output alone.
    const std::vector<std::string> dates = {"--since", "2026-12-15", kRecords, kProblems};
    std::vector<std::string> args = {"--skills"};
    args.insert(args.end(), dates.begin(), dates.end());
    // The names come from the logs as a whole, not from the dates chosen. Otherwise an empty span
    // would have no learners to list, and the four who did not practise would go unmentioned.
    EXPECT_EQ(progress(args).out,
              "Class: no answers in the dates chosen\n"
              "  did not practise: Ada, Ben, Zoë, 李华\n");

    testing::TempDir dir;
    const std::string page = (dir.path() / "empty.html").string();
    args = {"--html", page};
    args.insert(args.end(), dates.begin(), dates.end());
    ASSERT_EQ(progress(args).status, 0);
    const std::string html = testing::readFile(page);
    EXPECT_NE(html.find("<h2>The class</h2>\n<p class=\"no-answers\">No answers in the dates "
                        "chosen.</p>\n<p class=\"absent\">Did not practise: Ada, Ben, Zoë, "
                        "李华</p>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<table class=\"grid\">"), std::string::npos);
}

// A chart's axis label once, each point's figure in its title, and the
// figures again in a table beside the chart.
TEST_F(ClassWeekTest, EachChartGivesItsFiguresAsText) {
    testing::ZoneGuard utc("UTC0");
    testing::TempDir dir;
    const std::string page = (dir.path() / "fortnight.html").string();
    const std::time_t madeAt = 1797681600;  // 2026-12-19 12:00 UTC
    ASSERT_EQ(progress({"--html", page, kFortnightRecords, kFortnightProblems}, 0, madeAt).status,
              0);
    const std::string html = testing::readFile(page);
    const auto section = [&](std::string_view name) {
        const std::size_t from = html.find("<h2>" + std::string(name) + "</h2>");
        return html.substr(from, html.find("</section>", from) - from);
    };
    const std::string cara = section("Cara");
    // Every timed score of Cara's is 0: minutes per test instead.
    EXPECT_EQ(cara.find("score-chart"), std::string::npos);
    EXPECT_NE(cara.find("<title>2026-12-15: 5.0 minutes</title>"), std::string::npos);
    // Each grade with the settings it was earned on.
    EXPECT_NE(cara.find("<tr><td>2026-12-15</td><td class=\"number\">30%</td><td>defaults</td>"
                        "</tr>"),
              std::string::npos);
    EXPECT_NE(cara.find("<title>2026-12-08: grade 10%, defaults</title>"), std::string::npos);
    EXPECT_NE(cara.find("<p class=\"settings\">Settings: defaults, 3 tests</p>"), std::string::npos)
        << cara.substr(0, 300);
    const std::string gus = section("Gus");
    EXPECT_NE(gus.find("<title>2026-12-17: timed score 4</title>"), std::string::npos);
    // Bars in their level's colour, the figure written beside and in a title.
    EXPECT_NE(gus.find("<rect class=\"skill-bar high\""), std::string::npos);
    EXPECT_NE(gus.find("<title>unlike denominators: 100% of 5 first answers</title>"),
              std::string::npos);
    // Gus's 4 answers in negative results are too few for a level: a grey
    // bar, its figure and count still written; the legend says what grey
    // means.
    EXPECT_NE(gus.find("fill=\"#eee\" stroke=\"#bdbdbd\" stroke-width=\"2\"/><rect "
                       "class=\"skill-bar few\" x=\"233\" y=\"2\" width=\"0\" height=\"18\" "
                       "fill=\"#bdbdbd\"><title>negative result: 0% of 4 first answers</title>"
                       "</rect><text x=\"469\" y=\"16\">0% of 4</text>"),
              std::string::npos)
        << gus;
    // Cara's right values in the wrong form: the problems' skills are not
    // weak, writing answers in lowest terms is, outlined in the low level's
    // colour.
    EXPECT_NE(cara.find("fill=\"#eee\" stroke=\"#e57373\" stroke-width=\"2\"/><rect "
                        "class=\"skill-bar low\""),
              std::string::npos);
    EXPECT_NE(cara.find("<title>writing answers in lowest terms: 10% of 21 first answers</title>"),
              std::string::npos);
    EXPECT_NE(cara.find("<title>unlike denominators: 100% of "), std::string::npos);
    for (const std::string_view name : {"Cara", "Finn", "Gus", "emma"}) {
        const std::string learner = section(name);
        for (std::size_t at = learner.find("<title>"); at != std::string::npos;
             at = learner.find("<title>", at + 1)) {
            const std::size_t of = learner.find("% of ", at);
            const std::size_t end = learner.find("</title>", at);
            if (of < end && learner.find(" first answer", of) < end) {
                const bool few = std::stoi(learner.substr(of + 5)) < 5;
                const std::size_t bar = learner.rfind("<rect class=\"skill-bar ", at);
                EXPECT_EQ(learner.compare(bar + 23, 3, "few") == 0, few)
                    << name << ": " << learner.substr(bar, end - bar);
            }
        }
    }
    EXPECT_NE(html.find("<p class=\"legend\">Accuracy colours: <span class=\"low\">under "
                        "70%</span> <span class=\"mid\">70% to 89%</span> <span "
                        "class=\"high\">90% and over</span> <span class=\"few\">fewer than 5 "
                        "answers</span></p>"),
              std::string::npos);
    // Text browsers read the axes as a sentence; no label is there twice.
    EXPECT_NE(gus.find("Scale: "), std::string::npos);
    for (const std::string_view name : {"Cara", "Finn", "Gus", "emma"}) {
        const std::string learner = section(name);
        for (std::size_t at = learner.find("Scale: "); at != std::string::npos;
             at = learner.find("Scale: ", at + 1)) {
            const std::string svg = learner.substr(at, learner.find("</svg>", at) - at);
            std::vector<std::string> labels;
            for (std::size_t text = svg.find("<text"); text != std::string::npos;
                 text = svg.find("<text", text + 1)) {
                const std::size_t from = svg.find('>', text) + 1;
                labels.push_back(svg.substr(from, svg.find("</text>", from) - from));
            }
            std::vector<std::string> sorted = labels;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
                << name << ": " << ::testing::PrintToString(labels);
        }
    }
    // The title and heading: the days covered and the day the page was made.
    EXPECT_NE(html.find("<title>mixdrill progress, 2026-12-07 to 2026-12-18, made 2026-12-19"
                        "</title>"),
              std::string::npos);
    EXPECT_NE(html.find("<h1>Progress, 2026-12-07 to 2026-12-18, made 2026-12-19</h1>"),
              std::string::npos);
    ASSERT_EQ(progress({"--html", page, "--since", "2026-12-14", "--until", "2026-12-20",
                        kFortnightRecords},
                       0, madeAt)
                  .status,
              0);
    EXPECT_NE(testing::readFile(page).find("<h1>Progress, 2026-12-14 to 2026-12-20, made "
                                           "2026-12-19</h1>"),
              std::string::npos);
}

// The fortnight's class list: Hana never practised, Gus is not on it, and
// names are written as a teacher might (EMMA for Emma and emma, " finn ",
// Cara twice, a blank line, a CR LF ending).
const std::string kFortnightList = std::string(MIXDRILL_FIXTURES) + "/class_fortnight_list.txt";
// A name missing from the list calls for a warning and no more: the status stays 0, and Gus keeps
// his row and his place in the totals. It is built from the path of the list, so it has to stay
// below it.
const std::string kUnlistedWarning =
    "mixdrill-progress: " + kFortnightList + ": in the logs but not on this list: Gus\n";

TEST_F(ClassWeekTest, AClassListShowsWhoNeverStartedAndWarnsOfNamesItLacks) {
    const ProgressRun table = progress(
        {"--class", kFortnightList, "--width", "80", kFortnightRecords, kFortnightProblems});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, kUnlistedWarning);
    EXPECT_EQ(table.out,
              "learner  tests  last        latest       mean     weakest skill\n"
              "Cara         3  2026-12-18   20% F        20% F   whole-number result 0% of 5\n"
              "Finn         2  2026-12-10  100% A+       95% A \n"
              "Gus          2  2026-12-17   80% B        80% B \n"
              "emma         2  2026-12-16   60% D        55% F   whole-number operand 43% of 7\n"
              "Hana         0              not started\n"
              "total: 5 learners (4 with tests, 1 not started), 9 tests, 2026-12-07 to\n"
              "       2026-12-18, mean grade 58% F, 233.3 s per test\n");

    // Finn practised in the first week only: in the second, he did not
    // practise, but he started; Hana did neither.
    const ProgressRun week = progress({"--class", kFortnightList, "--skills", "--since",
                                       "2026-12-14", kFortnightRecords, kFortnightProblems});
    EXPECT_EQ(week.err, kUnlistedWarning);
    EXPECT_NE(week.out.find("\n  did not practise: Finn\n  not started: Hana\n"), std::string::npos)
        << week.out;

    const ProgressRun json =
        progress({"--class", kFortnightList, "--json", kFortnightRecords, kFortnightProblems});
    const auto summary = nlohmann::json::parse(json.out);
    EXPECT_EQ(summary["class"]["not_started"], nlohmann::json::array({"Hana"}));
    EXPECT_EQ(summary["class"]["not_on_class_list"], nlohmann::json::array({"Gus"}));
    EXPECT_EQ(json.err, kUnlistedWarning);

    const testing::TempDir dir;
    const std::string page = (dir.path() / "class.html").string();
    ASSERT_EQ(progress({"--class", kFortnightList, "--html", page, kFortnightRecords}).status, 0);
    EXPECT_NE(testing::readFile(page).find("<section class=\"not-started\">\n<h2>Not started</h2>\n"
                                           "<p>On the class list, with nothing in the logs: Hana"
                                           "</p>"),
              std::string::npos);

    // Without a list, nothing is said of either.
    const ProgressRun plain = progress({"--skills", kFortnightRecords, kFortnightProblems});
    EXPECT_EQ(plain.out.find("  not started: "), std::string::npos);
    EXPECT_EQ(plain.out.find("Hana"), std::string::npos);
    EXPECT_EQ(plain.err, "");
}

// A name with blanks about it on the list is shown without them, in the
// table, the levels and the JSON alike; and the JSON's total counts the
// learners the text's total does, those not started among them.
TEST_F(ClassWeekTest, AClassListsNamesAreShownTrimmedAndCountedAlike) {
    const testing::TempDir dir;
    const std::string list = (dir.path() / "c.txt").string();
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the first run reads it. Held in a named variable, it could still have the
    // text in its buffer by then.
    std::ofstream(list) << "Cara\n  hana  \n\tGus \t\n";
    const ProgressRun table = progress({"--class", list, "--width", "80", kFortnightProblems});
    EXPECT_EQ(table.status, 0) << table.err;
    // The line break in front shows that the name begins its row. The gap between the 0 and the
    // words is the width of a column left empty, as someone with no tests has no figures to put
    // there.
    EXPECT_NE(table.out.find("\nhana         0               not started\n"), std::string::npos)
        << table.out;
    EXPECT_EQ(table.out.find("  hana"), std::string::npos) << table.out;
    const std::size_t total = table.out.find("total: ");
    // Without this stop, a missing total would give npos, and adding 7 to it below would wrap
    // round to 6 and read a number from somewhere in the first line.
    ASSERT_NE(total, std::string::npos) << table.out;
    const ProgressRun levels = progress({"--class", list, "--skills", kFortnightProblems});
    // The two blanks before the name are the indent of the levels table and not those of the list;
    // the blanks after it are the padding up to the next column.
    EXPECT_NE(levels.out.find("\n  hana     not started "), std::string::npos) << levels.out;
    EXPECT_NE(levels.out.find("\n  not started: hana\n"), std::string::npos) << levels.out;

    const ProgressRun json = progress({"--class", list, "--json", kFortnightProblems});
    const auto summary = nlohmann::json::parse(json.out);
    EXPECT_EQ(summary["class"]["not_started"], nlohmann::json::array({"hana"}));
    // "total: " is seven characters long, so the number of learners starts at total + 7, and stoi
    // stops at the blank after it. Taking the number from the text, instead of writing it here,
    // ties the two outputs to each other.
    EXPECT_EQ(summary["total"]["learners"], std::stoi(table.out.substr(total + 7))) << table.out;
}

// Said, with exit status 1, and what can be read is summarised all the same.
TEST_F(ClassWeekTest, AClassListThatCannotBeReadIsSaidAndTheLogsStillSummarised) {
    const testing::TempDir dir;
    const std::string missing = (dir.path() / "missing.txt").string();
    const std::string folder = dir.path().string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--class", missing, kFortnightRecords},
         1,
         "mixdrill-progress: " + missing + ": No such file or directory\n"},
        {{"--class", folder, kFortnightRecords},
         1,
         "mixdrill-progress: " + folder + ": not a regular file\n"},
        {{"--class", kFortnightList, "--html", kFortnightList, kFortnightRecords},
         2,
         "mixdrill-progress: --html " + kFortnightList +
             ": that is the class list; the page would replace it\n"
             "Try 'mixdrill-progress --help' for more information.\n"},
    };
    const std::string withoutList = progress({kFortnightRecords}).out;
    ASSERT_NE(withoutList, "");
    for (const auto& [args, status, err] : cases) {
        const ProgressRun run = progress(args);
        EXPECT_EQ(run.status, status) << args[1];
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.out, status == 1 ? withoutList : "") << args[1];
    }
}

// Each learner's level per skill, and the learners at each level, in every
// output: the class list's Hana, who never started, is not started in
// every skill, and counted so.
TEST_F(ClassWeekTest, LevelsAtAGlanceInSkillsJsonAndThePage) {
    const std::vector<std::string> logs = {"--class", kFortnightList, kFortnightRecords,
                                           kFortnightProblems};
    std::vector<std::string> args = logs;
    args.insert(args.begin(), "--skills");
    const ProgressRun skills = progress(args);
    EXPECT_EQ(skills.status, 0);
    const std::string counts =
        "  learners at each level per skill:\n"
        "  skill                            not started  practising  familiar  mastered  kept\n"
        "  like denominators                          1           4         0         0     0\n"
        "  unlike denominators                        1           1         1         0     2\n"
        "  borrowing                                  1           3         1         0     0\n"
        "  carrying                                   2           1         2         0     0\n"
        "  negative result                            1           1         1         0     2\n"
        "  whole-number operand                       1           1         0         0     3\n"
        "  whole-number result                        2           1         0         2     0\n"
        "  writing answers in lowest terms            1           3         1         0     0\n"
        "  did not practise: Finn\n";
    EXPECT_NE(skills.out.find(counts), std::string::npos) << skills.out;
    EXPECT_NE(skills.out.find("\n  Cara     practising 2       kept 15              practising 2 "),
              std::string::npos)
        << skills.out;
    EXPECT_NE(skills.out.find("\n  Hana     not started        not started          not started "),
              std::string::npos)
        << skills.out;
    EXPECT_NE(skills.out.find("\nCara: 30 answers\n"), std::string::npos);
    // Who is stuck on what comes first; a mastered skill says when its
    // check is due; kept is a level of its own.
    EXPECT_TRUE(
        skills.out.starts_with("Stuck (15 answers or more and still practising): Cara on "
                               "writing answers in lowest terms\n"))
        << skills.out;
    EXPECT_NE(skills.out.find("  levels: like denominators practising 2, unlike denominators "
                              "kept 15, "),
              std::string::npos);
    EXPECT_NE(skills.out.find(", whole-number operand kept 13, "), std::string::npos);
    EXPECT_NE(skills.out.find(", writing answers in lowest terms practising 21 (stuck)\n"),
              std::string::npos);

    args.front() = "--json";
    const auto summary = nlohmann::json::parse(progress(args).out);
    EXPECT_EQ(summary["learners"][0]["name"], "Cara");
    EXPECT_EQ(summary["learners"][0]["levels"][1], nlohmann::json::parse(R"json(
        {"skill": "unlike denominators", "level": "kept", "answers": 15, "stuck": false,
         "due": null})json"));
    EXPECT_EQ(summary["learners"][0]["levels"][5]["level"], "kept");
    EXPECT_EQ(summary["learners"][0]["levels"][7]["stuck"], true);
    EXPECT_EQ(summary["class"]["stuck"], nlohmann::json::parse(R"json(
        [{"learner": "Cara", "skills": ["writing answers in lowest terms"]}])json"));
    EXPECT_EQ(summary["learners"][0]["levels"].size(), 8U);
    EXPECT_EQ(summary["class"]["levels"]["counts"][1], nlohmann::json::parse(R"json(
        {"skill": "unlike denominators", "set_for_class": false, "not started": 1,
         "practising": 1, "familiar": 1,
         "mastered": 0, "kept": 2})json"));
    const auto& grid = summary["class"]["levels"]["grid"];
    ASSERT_EQ(grid.size(), 5U);
    EXPECT_EQ(grid[4]["learner"], "Hana");
    EXPECT_EQ(grid[4]["skills"][0], nlohmann::json::parse(R"json(
        {"skill": "like denominators", "level": "not started", "answers": 0, "stuck": false,
         "due": null})json"));

    const testing::TempDir dir;
    const std::string page = (dir.path() / "levels.html").string();
    args.front() = "--html";
    args.insert(args.begin() + 1, page);
    ASSERT_EQ(progress(args).status, 0);
    const std::string html = testing::readFile(page);
    EXPECT_NE(html.find("<tr><td>Cara</td><td class=\"level-practising\">practising <span "
                        "class=\"counted\">2</span></td><td class=\"level-kept\">kept "
                        "<span class=\"counted\">15</span></td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td class=\"level-kept\">kept <span class=\"counted\">13</span></td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td class=\"level-practising\">practising <span class=\"counted\">21"
                        "</span> <span class=\"stuck-mark\">stuck</span></td>"),
              std::string::npos);
    // Who is stuck on what is the page's first section.
    const std::size_t stuck = html.find("<section class=\"stuck\">\n<h2>Stuck</h2>");
    EXPECT_EQ(stuck, html.find("<section", html.find("<body>")));
    EXPECT_NE(html.find("<li>Cara on writing answers in lowest terms</li>", stuck),
              std::string::npos);
    EXPECT_NE(html.find("kept: held on a check on a later day, no miss since"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>Hana</td><td class=\"level-not-started\">not started</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>unlike denominators</td><td class=\"number\">1</td><td "
                        "class=\"number\">1</td><td class=\"number\">1</td><td "
                        "class=\"number\">0</td><td class=\"number\">2</td></tr>"),
              std::string::npos);
}

// The skills the teacher set the class to practise are marked wherever the
// levels are shown; one that nobody has answers in yet is shown all the
// same, every learner not started in it.
TEST_F(ClassWeekTest, TheClasssSkillsAreMarkedInTheLevels) {
    const auto run = [](const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        runProgress(args, out, err,
                    RunSurroundings{.classSkills = {Skill::kBorrowing, Skill::kCarrying}});
        return out.str();
    };
    const std::vector<std::string> gus = {
        "--learner", "Gus", "--since", "2026-12-14", kFortnightRecords, kFortnightProblems};
    std::vector<std::string> args = gus;
    args.insert(args.begin(), "--skills");
    const std::string skills = run(args);
    EXPECT_NE(skills.find("  learner  like denominators  unlike denominators  borrowing *  "
                          "carrying *   negative result"),
              std::string::npos)
        << skills;
    EXPECT_NE(skills.find(
                  "\n  carrying *                      1           0         0         0     0\n"),
              std::string::npos)
        << skills;
    EXPECT_NE(skills.find("\n  * set for the class to practise (practice-skills)\n"),
              std::string::npos);
    // Without them, carrying, which Gus has not met this week, is not shown.
    EXPECT_EQ(progress(args).out.find("carrying"), std::string::npos);

    args.front() = "--json";
    const auto counts = nlohmann::json::parse(run(args))["class"]["levels"]["counts"];
    std::vector<std::string> marked;
    for (const auto& count : counts) {
        if (count["set_for_class"] == true) {
            marked.push_back(count["skill"]);
        }
    }
    EXPECT_EQ(marked, (std::vector<std::string>{"borrowing", "carrying"}));

    const testing::TempDir dir;
    const std::string page = (dir.path() / "marked.html").string();
    args.front() = "--html";
    args.insert(args.begin() + 1, page);
    run(args);
    EXPECT_NE(testing::readFile(page).find("<th class=\"set-for-class\">carrying <span "
                                           "class=\"mark\">set for the class</span></th>"),
              std::string::npos);
}

}  // namespace
}  // namespace mixdrill
