/*
 * Runs the log summariser in-process through `runProgress` and checks its exit status, its output
 * and its messages, in many cases to the letter. Each test reads the shared fixture or writes its
 * own small logs into a temporary folder, then compares the table, CSV, JSON or HTML page made
 * from them. In the cases here status 0 goes with a finished run, 1 with something that could not
 * be read or written, and 2 with a command line that is refused. The later tests set up pipes,
 * links, folders and file owners to pin down where the page may be written and which logs a folder
 * gives. Tests that need files of another account run in full as root, since `chown` to another
 * user needs that.
 */
#include "progress/progress_app.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "problem_entry.h"
#include "read_file.h"
#include "records/grade_table.h"
#include "records/problem_log.h"
#include "records/record_format.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

// Seven whole records of four learners (one with no name, one with a percent
// sign, one with non-ASCII letters, a comma and quotes), one record cut short
// after its first group, one CR LF section, one record older than those
// before it, and one garbled record (11 right out of 10).
const std::string kFixture = std::string(MIXDRILL_FIXTURES) + "/progress_records.txt";

// What one run leaves behind. The two streams are kept apart so that a test can demand exact
// warnings without them mixing with the table.
struct ProgressRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the program within the test process, with string streams in place of the terminal, so a run
// sees the test's own user, umask and open files. With `utf8` false the table must come out in
// plain ASCII.
ProgressRun progress(const std::vector<std::string>& args, bool utf8 = true) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runProgress(args, out, err, RunSurroundings{.utf8 = utf8});
    return {status, out.str(), err.str()};
}

// How long a test waits for a pipe's writer before it gives up.
constexpr int kPipeWaitMilliseconds = 60000;

// Both broken records share one message, which gives the line of the first. Tests compare it with
// the whole of `err`, so a further warning about the fixture fails them.
const std::string kBrokenWarning =
    "mixdrill-progress: " + kFixture + ": skipped 2 broken records, the first at line 31\n";

// The figures can be worked out from the fixture's seven tests. The grades 70, 100, 50, 90, 80, 60
// and 100 add up to 550, and 550 / 7 = 78.6 is shown as 79%. The times add up to 223 s, and 223 /
// 7 = 31.86 is shown as 31.9.
TEST(ProgressAppTest, SummarisesEachLearner) {
    // The header after the learner column is the same in both encodings; just the width of the
    // first column changes, so that part is written out separately in each expectation.
    const std::string header =
        "  tests  first       last        latest   best     mean     best score  latest score  "
        "s/test  trend (latest 20)\n";
    const std::string total =
        "total: 4 learners, 7 tests, 2026-12-13 to 2026-12-16, mean grade 79% C+, 31.9 s per "
        "test\n";

    // The nameless learner comes first, with blanks for a name. Ada's trend rises through 60, 70
    // and 90 although the log holds her 60% test last, so the bars follow the ending times and not
    // the order of the records.
    const ProgressRun utf8 = progress({kFixture});
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(utf8.err, kBrokenWarning);
    EXPECT_EQ(utf8.out,
              "learner        " + header +
                  "                     1  2026-12-15  2026-12-15   50% F    50% F    50% F    "
                  "       25            25    10.0  ▃\n"
                  "Ada                  3  2026-12-13  2026-12-15   90% A    90% A    73% C    "
                  "       20            20    54.3  ▄▅▇\n"
                  "Ben 100%             2  2026-12-14  2026-12-16   80% B   100% A+   90% A    "
                  "       33            32    25.0  █▆\n"
                  "Zoë, \"the\" best      1  2026-12-16  2026-12-16  100% A+  100% A+  100% A+  "
                  "      1000          1000     0.0  █\n" +
                  total);

    // In ASCII the two bytes of the ë are written as two escapes of four characters. The longest
    // name thus grows from 15 to 22 columns and the learner column widens with it. The bars turn
    // into characters: Ada's 60, 70 and 90 become `:`, `=` and `*`.
    const ProgressRun ascii = progress({kFixture}, false);
    EXPECT_EQ(ascii.out,
              "learner               " + header +
                  "                            1  2026-12-15  2026-12-15   50% F    50% F    "
                  "50% F           25            25    10.0  -\n"
                  "Ada                         3  2026-12-13  2026-12-15   90% A    90% A    "
                  "73% C           20            20    54.3  :=*\n"
                  "Ben 100%                    2  2026-12-14  2026-12-16   80% B   100% A+   "
                  "90% A           33            32    25.0  #+\n"
                  "Zo\\xC3\\xAB, \"the\" best      1  2026-12-16  2026-12-16  100% A+  100% A+  "
                  "100% A+        1000          1000     0.0  #\n" +
                  total);
}

TEST(ProgressAppTest, ListsOneLearnersTestsOldestFirst) {
    // The test of 2026-12-13 stands after Ada's other two in the log, yet it must be listed first.
    const ProgressRun ada = progress({"--learner", "Ada", kFixture});
    EXPECT_EQ(ada.status, 0);
    EXPECT_EQ(ada.out,
              "Tests of \"Ada\", oldest first:\n"
              "ended                  elapsed  right  grade    score\n"
              "2026-12-13 12:00:50       50 s   6/10   60% D       7\n"
              "2026-12-14 14:01:13       73 s   7/10   70% C       6\n"
              "2026-12-15 10:00:40       40 s   9/10   90% A      20\n");

    // An empty value after `=` counts as a value: it asks for the learner without a name, and does
    // not mean that no learner was chosen.
    EXPECT_EQ(progress({"--learner=", kFixture}).out,
              "Tests of \"\", oldest first:\n"
              "ended                  elapsed  right  grade    score\n"
              "2026-12-15 09:00:10       10 s   5/10   50% F      25\n");
    // A name that is in no record is answered with a sentence in place of an empty table.
    EXPECT_EQ(progress({"--learner", "Cy", kFixture}).out, "No tests recorded for \"Cy\".\n");
}

TEST(ProgressAppTest, WritesEveryTestAsCsv) {
    // Unlike the table, CSV keeps the order of the log, so Ada's oldest test comes next to last
    // here. The warning goes to `err` and leaves the rows clean for another program to read.
    const ProgressRun csv = progress({"--csv", kFixture});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.err, kBrokenWarning);
    // The scores fit right times grade over seconds with the fraction dropped: 7 * 70 / 73 = 6.7
    // gives 6, and 9 * 90 / 40 = 20.25 gives 20. The test of 0 seconds shows 1000, which is 10 *
    // 100. A name with a comma or quotes is quoted and its quotes doubled, while a percent sign
    // needs neither. Rows end in CR LF, and a test without a seed leaves the last cell empty.
    EXPECT_EQ(
        csv.out,
        "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
        "score,operations,lowest,highest,no negative results,seed\r\n"
        "Ada,2026-12-14T14:01:13,2026-12-14T14:00:00,73,7,10,70,C,6,add and subtract,1,10,no,\r\n"
        "Ben 100%,2026-12-14T15:00:30,2026-12-14T15:00:00,30,10,10,100,A+,33,add and "
        "subtract,1,10,no,\r\n"
        ",2026-12-15T09:00:10,2026-12-15T09:00:00,10,5,10,50,F,25,add and subtract,1,10,no,\r\n"
        "Ada,2026-12-15T10:00:40,2026-12-15T10:00:00,40,9,10,90,A,20,add and subtract,1,10,no,\r\n"
        "Ben 100%,2026-12-16T08:00:20,2026-12-16T08:00:00,20,8,10,80,B,32,add and "
        "subtract,1,10,no,\r\n"
        "Ada,2026-12-13T12:00:50,2026-12-13T12:00:00,50,6,10,60,D,7,add and subtract,1,10,no,\r\n"
        "\"Zoë, \"\"the\"\" best\",2026-12-16T11:00:00,2026-12-16T11:00:00,0,10,10,100,A+,"
        "1000,add and subtract,1,10,no,\r\n");
    // The two options work together: the header stays, and just the rows of the chosen learner
    // follow, still in the order of the log.
    EXPECT_EQ(progress({"--csv", "--learner", "Ben 100%", kFixture}).out,
              "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
              "score,operations,lowest,highest,no negative results,seed\r\n"
              "Ben 100%,2026-12-14T15:00:30,2026-12-14T15:00:00,30,10,10,100,A+,33,add and "
              "subtract,1,10,no,\r\n"
              "Ben 100%,2026-12-16T08:00:20,2026-12-16T08:00:00,20,8,10,80,B,32,add and "
              "subtract,1,10,no,\r\n");
}

// Writes `text` to a file in `dir` and gives its path.
std::string writeLog(const testing::TempDir& dir, const char* name, const std::string& text) {
    std::string path = (dir.path() / name).string();
    // Binary mode keeps CR, LF and NUL bytes as given, which several tests rely on. The unnamed
    // stream is closed at the end of this statement, so the text is in the file before the path is
    // handed to a run.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A test of 7 right in 30 seconds on 2026-12-14 by `name`.
TestRecord recordOf(std::string name) {
    // The base record that tests copy and change. A test that changes one figure must change those
    // that go with it: `elapsed` with `elapsedText` and the ending time, `right` with `grade` and
    // `letter`.
    TestRecord record;
    record.name = std::move(name);
    record.ended = {2026, 12, 14, 10, 0, 30};
    record.started = {2026, 12, 14, 10, 0, 0};
    record.elapsed = 30;
    record.elapsedText = "30";
    record.right = 7;
    record.problemCount = 10;
    record.grade = 70;
    record.letter = "C";
    // A fixed figure, not one worked out from the 30 seconds. The CSV rows expected from this
    // record show 6 as well, so the score is printed as it was logged.
    record.score = 6;
    return record;
}

// Means that fall on a tie at the hundredths (1.25 s) are shown the same
// way in the table, the page and the JSON summary.
TEST(ProgressAppTest, SecondsPerTestAreRoundedAlikeInEveryOutput) {
    const testing::TempDir dir;
    // `shown` is the text that each output must carry for the mean of `seconds`.
    struct Case {
        std::vector<int> seconds;
        const char* shown;
    };
    // A tie goes to the even digit: 5 / 4 = 1.25 gives 1.2 and 13 / 4 = 3.25 gives 3.2, but 7 / 4
    // = 1.75 gives 1.8. Quarters are exact in binary, so these are true ties and not near misses.
    // 2.5 needs no rounding, and 9 / 8 = 1.125 is no tie at one decimal.
    const Case cases[] = {{{1, 1, 1, 2}, "1.2"}, {{1, 1, 2, 3}, "1.8"},
                          {{3, 3, 3, 4}, "3.2"}, {{2, 3}, "2.5"},
                          {{0, 0, 0, 1}, "0.2"}, {{1, 1, 1, 1, 1, 1, 1, 2}, "1.1"}};
    for (const auto& [seconds, shown] : cases) {
        std::string log;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            TestRecord test = recordOf("Ada");
            // A minute of its own for each test keeps equal tests apart. Without it the three
            // tests of 1 second in the first case would be copies of one another, two would be
            // dropped, and the mean would be 1.5.
            test.started.minute = test.ended.minute = static_cast<int>(i);
            test.started.second = 0;
            // The start is at second 0, so the ending second equals the time taken and the record
            // agrees with itself.
            test.ended.second = seconds[i];
            test.elapsed = seconds[i];
            test.elapsedText = std::to_string(seconds[i]);
            log += formatRecord(test);
        }
        const std::string records = writeLog(dir, "records.txt", log);
        const std::string table = progress({records}).out;
        // The 6 is the latest score, the column just before the seconds per test. Searching for
        // both with the five blanks between them ties the figure to its column, so that the same
        // digits elsewhere in the row do not count.
        EXPECT_NE(table.find(std::string("6     ") + shown + "  "), std::string::npos) << table;
        EXPECT_NE(table.find(std::string(", ") + shown + " s per test"), std::string::npos);
        const auto json = nlohmann::json::parse(progress({"--json", records}).out);
        // `dump` writes the number as it is stored, so a mean left at 1.25 would show here as
        // 1.25. The value must be rounded before it goes into the JSON.
        EXPECT_EQ(json["learners"][0]["mean_seconds"].dump(), shown) << shown;
        EXPECT_EQ(json["total"]["mean_seconds"].dump(), shown) << shown;
        const std::string page = (dir.path() / "page.html").string();
        ASSERT_EQ(progress({"--html", page, records}).status, 0);
        // The surrounding `>` and `</td>` make the figure a whole cell, so 1.2 is not found inside
        // 11.2 or 1.25.
        EXPECT_NE(testing::readFile(page).find(std::string(">") + shown + "</td>"),
                  std::string::npos)
            << shown;
    }
}

// A grade earned on narrowed settings is shown with them on the page, so
// that it is not read as one on the defaults; a seed alone narrows nothing.
TEST(ProgressAppTest, ThePageShowsTheSettingsEachGradeWasEarnedOn) {
    const testing::TempDir dir;
    // Range, operations and negative results all differ from what a default record shows in CSV (1
    // to 10, add and subtract, no), so the page has to name each of the three.
    TestRecord narrowed = recordOf("Ada");
    narrowed.settings.low = 1;
    narrowed.settings.high = 5;
    narrowed.settings.operations = Operations::kAddOnly;
    narrowed.settings.noNegative = true;
    // Just the seed is set, and that must still read as "defaults". The day after keeps this test
    // apart from the first one and gives it its own dated title on the page.
    TestRecord seeded = recordOf("Ada");
    seeded.started.day = seeded.ended.day = 15;
    seeded.settings.seed = 101;
    // Bo has a single test on the narrowed settings, so his row in the class table names them,
    // while Ada's two tests on different settings make hers "mixed".
    TestRecord bo = narrowed;
    bo.name = "Bo";
    const std::string records = writeLog(
        dir, "records.txt", formatRecord(narrowed) + formatRecord(seeded) + formatRecord(bo));
    const std::string path = (dir.path() / "page.html").string();
    ASSERT_EQ(progress({"--html", path, records}).status, 0);
    const std::string page = testing::readFile(path);
    // The rest of the page from Ada's heading on. If the heading is missing, `find` gives `npos`
    // and `substr` throws, which fails the test here.
    const std::string ada = page.substr(page.find("<h2>Ada</h2>"));
    const std::string narrow = "numbers 1 to 5, add, no negative results";
    for (const std::string& shown : std::vector<std::string>{
             // The class table: one kind of settings, or several.
             "<td class=\"settings\">mixed</td>",
             "<td class=\"settings\">" + narrow + "</td>",
             // Each learner's settings, and each grade's.
             "<p class=\"settings\">Settings: " + narrow + ", 1 test; defaults, 1 test</p>",
             "<title>2026-12-14: grade 70%, " + narrow + "</title>",
             "<title>2026-12-15: grade 70%, defaults</title>",
             "<th>grade</th><th>settings</th>",
             "<td class=\"number\">70%</td><td>" + narrow + "</td>",
         }) {
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
    }
    // Searched from Ada's heading on, so that a match in the class table above it cannot stand in
    // for the one in her own part.
    EXPECT_NE(ada.find("Settings: " + narrow), std::string::npos);
    // The page does not mention a seed at all, not even for the test that had one.
    EXPECT_EQ(page.find("seed"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"score-note\">Timed score: the number right times the grade, "
                        "divided by the seconds taken"),
              std::string::npos);
}

TEST(ProgressAppTest, CsvRowsEndWithEachTestsSettings) {
    testing::TempDir dir;
    std::string log;
    // Default settings, then a record in which each setting is changed, then one with seed 0. The
    // last tells a seed of 0, printed as 0, from no seed, printed as an empty cell.
    for (const ProblemSettings& settings :
         {ProblemSettings{}, ProblemSettings{2, 12, Operations::kAddOnly, true, 42U},
          ProblemSettings{1, 99, Operations::kSubtractOnly, false, 0U}}) {
        // The three records share name, times and result and differ in their settings alone, yet
        // three rows are expected: settings are part of what makes two records the same test.
        TestRecord record = recordOf("Ada");
        record.settings = settings;
        log += formatRecord(record);
    }
    const ProgressRun run = progress({"--csv", writeLog(dir, "records.txt", log)});
    // The part that the three rows have in common; what follows it in each expected row is the
    // five settings columns.
    const std::string row = "Ada,2026-12-14T10:00:30,2026-12-14T10:00:00,30,7,10,70,C,6,";
    EXPECT_EQ(run.out,
              "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
              "score,operations,lowest,highest,no negative results,seed\r\n" +
                  row + "add and subtract,1,10,no,\r\n" + row + "add,2,12,yes,42\r\n" + row +
                  "subtract,1,99,no,0\r\n");
}

TEST(ProgressAppTest, CsvNeverHandsASpreadsheetAFormula) {
    // `name` holds the bytes as they stand in the log, `cell` the first CSV cell expected for
    // them, with any quotes around it.
    struct Case {
        std::string name;
        std::string cell;
    };
    // A cell that begins with `=`, `+`, `-`, `@`, a tab or a CR gets an apostrophe in front, and
    // so does each piece that follows a separator and begins with such a sign. In `a\t+1;-2;;@3`
    // three pieces get one, while the empty piece between the two semicolons gets none. An `=`
    // further inside a piece stays as it is. The names with a NUL are built with a length, since a
    // plain C string would end at it.
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1", "'+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "\"'\tcmd\""},
        {"\rcmd", "\"'\rcmd\""},
        {"Ada = Lovelace", "Ada = Lovelace"},
        // A spreadsheet that splits on semicolons or tabs starts a cell
        // after each of them, quotes or not.
        {"x;=1+41;", "\"x;'=1+41;\""},
        {"a\t+1;-2;;@3", "\"a\t'+1;'-2;;'@3\""},
        {"a;b", "\"a;b\""},
        {"a\r=1", "\"a\r'=1\""},
        // A spreadsheet drops a NUL, and would start the cell at what follows.
        {std::string("\0=0+1", 5), "\xEF\xBF\xBD=0+1"},
        {std::string("x;\0=5", 5), "\"x;\xEF\xBF\xBD=5\""},
        {"", ""},
    };
    testing::TempDir dir;
    std::string log;
    // Written with a stand-in name, then the name's bytes put in its place,
    // so that a NUL gets into the log as it is.
    const std::string standIn = "NAME-STANDS-HERE";
    const std::string standInRecord = formatRecord(recordOf(standIn));
    for (const auto& [name, cell] : cases) {
        log +=
            std::string(standInRecord).replace(standInRecord.find(standIn), standIn.size(), name);
    }
    const ProgressRun run = progress({"--csv", writeLog(dir, "records.txt", log)});
    // Tabs, CRs, NULs and an empty name leave the records whole: none is skipped as broken, and
    // none is dropped as a copy, since the names differ.
    EXPECT_EQ(run.err, "");
    std::string expected =
        "learner,ending time,starting time,elapsed seconds,right,problem count,grade,letter,"
        "score,operations,lowest,highest,no negative results,seed\r\n";
    // CSV keeps the order of the log, so the expected rows are built in the order of the cases.
    for (const auto& [name, cell] : cases) {
        expected += cell +
                    ",2026-12-14T10:00:30,2026-12-14T10:00:00,30,7,10,70,C,6,add and "
                    "subtract,1,10,no,\r\n";
    }
    EXPECT_EQ(run.out, expected);
}

TEST(ProgressAppTest, PageAndJsonCarryAnyNameSafely) {
    testing::TempDir dir;
    std::string log;
    // One name made of markup, and one of bytes that are not valid UTF-8, an ampersand and a
    // terminal escape sequence.
    for (const char* name : {"<script>alert('x')</script>", "\xff\xfe & \x1b[2J"}) {
        log += formatRecord(recordOf(name));
    }
    const std::string records = writeLog(dir, "records.txt", log);
    const std::string page = (dir.path() / "page.html").string();
    // Both outputs can be asked for in one run: the page goes to its file and the JSON to standard
    // output.
    ASSERT_EQ(progress({"--json", "--html", page, records}).status, 0);
    std::ifstream file(page);
    const std::string html((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Stricter than a check of the name alone: the page must not contain a script element of its
    // own either, or this search would find it.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"), std::string::npos);
    // The page shows the two invalid bytes and the escape character as visible `\x` escapes, and
    // the ampersand as an entity.
    EXPECT_NE(html.find("\\xFF\\xFE &amp; \\x1B[2J"), std::string::npos);

    const std::string json = progress({"--json", records}).out;
    EXPECT_NE(json.find(R"("name": "<script>alert('x')</script>")"), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\": \"\xef\xbf\xbd\xef\xbf\xbd & \\u001b[2J\""), std::string::npos)
        << json;
}

TEST(ProgressAppTest, SaysWhichPerProblemLinesAreBroken) {
    testing::TempDir dir;
    // A whole line of the first format, which the broken lines below are made from.
    const std::string line =
        R"({"learner":"Ada","test_start":"2026-12-07T14:00:00+00:00","number":1,)"
        R"("first":{"numerator":3,"denominator":4},"sign":"+","second":{"numerator":7,)"
        R"("denominator":8},"problem":"3/4  +  7/8","answer":"1 5/8","reply":"1","verdict":)"
        R"("wrong","mistake":"","seconds":4.0,"skills":["unlike denominators"],"review":false})";
    // Lines of the first format have no place: only an identical line is a copy.
    std::string secondLine = line;
    // The 10 is the length of `"number":1`. Another problem number makes this a second answer and
    // not a copy of the first line.
    secondLine.replace(secondLine.find(R"("number":1)"), 10, R"("number":2)");
    const std::string path =
        writeLog(dir, "problems.jsonl",
                 line + "\n\n" + line.substr(0, 60) + "\n" + R"({"learner":"Ada"})" + "\n" + line +
                     " trailing\n" + secondLine + "\r\n");
    const ProgressRun run = progress({"--skills", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "mixdrill-progress: " + path + ": skipped 3 broken lines, the first at line 3\n");
    // The first line and the one with CR LF are the two answers left.
    EXPECT_TRUE(run.out.starts_with("Class: 2 answers\n")) << run.out;
    EXPECT_NE(run.out.find("\n\nAda: 2 answers\n"), std::string::npos) << run.out;
}

// Lines a newer drill wrote are counted for what this version knows of
// them, and said once a log.
TEST(ProgressAppTest, SaysOnceThatANewerVersionWroteLines) {
    testing::TempDir dir;
    std::string today =
        formatProblemEntry(testing::entry("Ada", {3, 4}, '+', {7, 8}, Verdict::kRight, "1 5/8"));
    std::string newer = today;
    // The 10 and the 9 below are the lengths of the texts replaced. If the drill's format number
    // moves on from 5, `find` gives `npos` and `replace` throws, so both numbers here have to be
    // raised along with it.
    newer.replace(newer.find(R"("format":5)"), 10, R"("format":6)");
    newer.replace(newer.find(R"("place":3)"), 9, R"("place":4)");
    // A key that the reader does not know, put in the middle of the object. It must neither break
    // the line nor hide the `review` key after it.
    newer.insert(newer.find(R"(,"review")"), R"(,"due":"2026-12-20")");
    // Another place in the test, so that this line counts as an answer of its own and not as a
    // copy of `newer`.
    std::string later = newer;
    later.replace(later.find(R"("place":4)"), 9, R"("place":5)");
    const std::string path = writeLog(dir, "problems.jsonl", today + newer + later);
    const ProgressRun run = progress({"--skills", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "mixdrill-progress: " + path +
                           ": lines written by a newer version of mixdrill, the first at line 2; "
                           "reading what this version knows\n");
    EXPECT_TRUE(run.out.starts_with("Class: 3 answers\n")) << run.out;
}

TEST(ProgressAppTest, CountsALogNamedTwiceOnce) {
    const ProgressRun twice = progress({"--learner", "Ada", kFixture, kFixture});
    EXPECT_EQ(twice.status, 0);
    // The second reading gives one message for both of its findings, joined by a semicolon. It
    // says 3 duplicates and not 7, since with `--learner` just Ada's tests are counted.
    EXPECT_EQ(twice.err, kBrokenWarning + "mixdrill-progress: " + kFixture +
                             ": skipped 2 broken records, the first at line 31; dropped 3 "
                             "duplicate tests\n");
    EXPECT_EQ(twice.out,
              "Tests of \"Ada\", oldest first:\n"
              "ended                  elapsed  right  grade    score\n"
              "2026-12-13 12:00:50       50 s   6/10   60% D       7\n"
              "2026-12-14 14:01:13       73 s   7/10   70% C       6\n"
              "2026-12-15 10:00:40       40 s   9/10   90% A      20\n");
}

// Tests by three learners in the order they ended, a class's log: some
// end in the same second.
std::vector<TestRecord> classTests(int count) {
    std::vector<TestRecord> tests;
    for (int i = 0; i < count; ++i) {
        // Three tests in a row share a minute but go to A, B and C, so name and time together are
        // different for each `i`. Test 200 ends at `i` = 199, which gives minute 66, that is
        // 10:06.
        TestRecord test = recordOf(std::string(1, static_cast<char>('A' + i % 3)));
        test.started.hour = test.ended.hour = 9 + i / 3 / 60;
        test.started.minute = test.ended.minute = i / 3 % 60;
        // Runs through 0 to 10 right, so that with ten problems the grade is ten times this figure
        // and stays within 0 to 100.
        test.right = i % 11;
        test.grade = test.right * 10;
        test.letter = gradeLetter(test.grade);
        test.score = test.right;
        tests.push_back(test);
    }
    return tests;
}

// The records from `from` up to but not including `to`, so that ranges which share a bound neither
// overlap nor leave a gap.
std::string logOf(const std::vector<TestRecord>& tests, std::size_t from, std::size_t to) {
    std::string log;
    for (std::size_t i = from; i < to; ++i) {
        log += formatRecord(tests[i]);
    }
    return log;
}

// The duplicates that the warnings say were dropped, added up.
int droppedIn(const std::string& err) {
    int dropped = 0;
    for (std::size_t at = err.find("dropped "); at != std::string::npos;
         at = err.find("dropped ", at + 1)) {
        // Steps over the 8 characters of "dropped "; `stoi` then reads the digits and stops at the
        // blank after them. With no such message the sum stays 0.
        dropped += std::stoi(err.substr(at + 8));
    }
    return dropped;
}

TEST(ProgressAppTest, CountsEachTestOnceWhateverCopiesAndOrder) {
    // Enough tests that records out of order are decided in several batches.
    const auto tests = classTests(200);
    testing::TempDir dir;
    // The copies overlap by known amounts: `head` holds tests 0 to 69 and `middle` 50 to 139, so
    // they share 20 and hold 140 different tests between them.
    const std::string all = writeLog(dir, "all.txt", logOf(tests, 0, 200));
    const std::string head = writeLog(dir, "head.txt", logOf(tests, 0, 70));
    const std::string middle = writeLog(dir, "middle.txt", logOf(tests, 50, 140));
    std::string backwards;
    // Counts down with an unsigned index: it is compared with 0 before it is lowered, so the body
    // sees 199 down to 0 and the loop ends without running below zero.
    for (std::size_t i = tests.size(); i-- > 0;) {
        backwards += formatRecord(tests[i]);
    }
    const std::string reversed = writeLog(dir, "reversed.txt", backwards);
    // A record from early on copied after the others: the order breaks late.
    const std::string late =
        writeLog(dir, "late.txt", logOf(tests, 0, 200) + formatRecord(tests[4]));
    // The same with a test that is new.
    TestRecord newTest = tests[4];
    // Name and times stay those of `tests[4]`, which had 4 right; just the result changes. The
    // case with this log expects 201 tests, so equal times alone do not make a copy.
    newTest.score = 99;
    newTest.right = 10;
    newTest.grade = 100;
    newTest.letter = gradeLetter(100);
    const std::string lateNew =
        writeLog(dir, "late-new.txt", logOf(tests, 0, 200) + formatRecord(newTest));
    // `files` is handed over as the whole command line, so a case can carry options as well, as
    // the one with `--since` does.
    struct Case {
        std::vector<std::string> files;
        int tests;
        int dropped;
    };
    // Dropped is what was read less what is counted. For `middle`, `head`, `all`, 20 tests of
    // `head` are in `middle`, and 140 of `all` are in those two. For `head`, `reversed`, `middle`,
    // it is 70 and then 90. `late` adds one copy of its own to the 70 shared with `head`. The
    // tests are all of 2026-12-14, so `--since` with that date must leave none of them out.
    const Case cases[] = {
        {{all}, 200, 0},
        {{all, all}, 200, 200},
        {{head, all}, 200, 70},
        {{all, head}, 200, 70},
        {{middle, head, all}, 200, 20 + 140},
        {{head, middle}, 140, 20},
        {{late}, 200, 1},
        {{lateNew}, 201, 0},
        {{head, late}, 200, 71},
        {{"--since", "2026-12-14", head, late}, 200, 71},
        {{reversed}, 200, 0},
        {{reversed, all}, 200, 200},
        {{all, reversed}, 200, 200},
        {{head, reversed, middle}, 200, 70 + 90},
    };
    for (const auto& [files, count, dropped] : cases) {
        const ProgressRun run = progress(files);
        EXPECT_EQ(run.status, 0);
        const auto& last = files.back();
        // The commas on both sides keep the count whole, so 200 is not found in a larger number
        // such as 1200.
        EXPECT_NE(run.out.find(", " + std::to_string(count) + " tests,"), std::string::npos)
            << last << run.out;
        // One run may give a message for more than one log, so the figures are added up before
        // they are compared.
        EXPECT_EQ(droppedIn(run.err), dropped) << last << run.err;
    }
}

TEST(ProgressAppTest, RefusesAPageThatWouldReplaceALog) {
    testing::TempDir dir;
    const std::string log = formatRecord(recordOf("Ada"));
    const std::string records = writeLog(dir, "records.txt", log);
    const std::string other = writeLog(dir, "other.txt", log);
    // A link to the log under a name that does not look like one. The page would go to the link's
    // target, so comparing names would not find the clash.
    const auto link = dir.path() / "link.html";
    std::filesystem::create_symlink(records, link);
    const std::string missing = (dir.path() / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        std::string page;
    };
    // The same log reached in three ways: through a link, with the log second on the command line;
    // by a path with a needless `.` in it; and by a name that does not exist yet, which has to be
    // refused as well though there is no file to compare.
    const Case cases[] = {
        {{"--html", link.string(), other, records}, link.string()},
        {{"--html", (dir.path() / "." / "records.txt").string(), records},
         (dir.path() / "." / "records.txt").string()},
        {{"--html", missing, missing}, missing},
    };
    for (const auto& [args, page] : cases) {
        const ProgressRun run = progress(args);
        // Refused as a wrong command line, before the summary: `out` is empty and the log keeps
        // its bytes.
        EXPECT_EQ(run.status, 2) << page;
        EXPECT_EQ(run.out, "") << page;
        EXPECT_EQ(run.err, "mixdrill-progress: --html " + page +
                               ": that is a log to read; the page would replace it\n"
                               "Try 'mixdrill-progress --help' for more information.\n")
            << page;
        EXPECT_EQ(testing::readFile(records), log) << page;
    }
    // The refusal touches nothing on the disk: the link was not replaced by a file, and the
    // missing log was not created.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(ProgressAppTest, WritesThePageInPlaceOfItsTarget) {
    testing::TempDir dir;
    const std::string records = writeLog(dir, "records.txt", formatRecord(recordOf("Ada")));
    std::filesystem::create_directory(dir.path() / "pages");
    const auto target = dir.path() / "pages" / "week.html";
    std::ofstream(target) << "last week's page";
    // A mode unlike the usual one for a new file, so that the check below can tell whether the
    // page took it over from the file it replaced.
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    const auto link = dir.path() / "week.html";
    // The target is relative, so it has to be looked up from the folder the link is in and not
    // from the working directory.
    std::filesystem::create_symlink("pages/week.html", link);

    const ProgressRun run = progress({"--html", link.string(), records});
    EXPECT_EQ(run.status, 0) << run.err;
    // The page went to where the link points. Had the link's own name been replaced, it would be a
    // regular file now.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string page = testing::readFile(target);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page;
    EXPECT_NE(page.find(">Ada</h2>"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "pages"),
                            std::filesystem::directory_iterator()),
              1);

    // A page that cannot be written leaves the file there as it was.
    std::filesystem::permissions(dir.path() / "pages", std::filesystem::perms(0500));
    // The old page is itself writable, but its folder is not. The run must fail all the same,
    // which shows that the page is built as a new entry in the folder and not written over the old
    // text.
    const ProgressRun failed = progress({"--html", target.string(), records});
    // Given back before the checks, so that the folder's content can be deleted even when a check
    // fails.
    std::filesystem::permissions(dir.path() / "pages", std::filesystem::perms(0700));
    if (geteuid() != 0) {  // root writes anywhere
        EXPECT_EQ(failed.status, 1);
        EXPECT_EQ(failed.err, "mixdrill-progress: " + target.string() +
                                  ": cannot write the page: Permission denied\n");
        EXPECT_EQ(testing::readFile(target), page);
    }
}

TEST(ProgressAppTest, WritesThePageIntoADeviceOrAPipeWithoutReplacingIt) {
    testing::TempDir dir;
    const std::string records = writeLog(dir, "records.txt", formatRecord(recordOf("Ada")));
    const ProgressRun intoNull = progress({"--html", "/dev/null", records});
    EXPECT_EQ(intoNull.status, 0) << intoNull.err;
    // Run as root, a page put in place by renaming would turn the device into a regular file for
    // the whole system.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    // A pipe, as a shell's process substitution gives. Opened for reading
    // first, so that the page can be written into it (a small page fits in
    // the pipe's buffer) and read once the run is over.
    const auto pipe = dir.path() / "page.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // With `O_NONBLOCK` the open returns at once though nobody writes yet. A plain open would wait
    // for a writer, which comes later in this same thread, so the test would hang.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ProgressRun intoPipe = progress({"--html", pipe.string(), records});
    EXPECT_EQ(intoPipe.status, 0) << intoPipe.err;
    // 65536 bytes, the usual capacity of a pipe on Linux. The run is over by now, so a single read
    // gets what it left in the pipe.
    std::string read(1 << 16, '\0');
    const ssize_t got = ::read(reader, read.data(), read.size());
    close(reader);
    // Cut to what was read; after an error, where `read` gives -1, the text is empty and the
    // checks below fail.
    read.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    EXPECT_TRUE(read.starts_with("<!DOCTYPE html>")) << read.substr(0, 100);
    EXPECT_TRUE(read.ends_with("</html>\n")) << "the whole page, within the pipe's buffer";

    // A reader that stops early: the page fails with a word, and the table
    // still comes out whole.
    std::string many;
    // 300 learners make a page larger than the pipe holds, so the writer is still at work when the
    // reader goes away. A small page would fit in the buffer and the run would end well.
    for (int i = 0; i < 300; ++i) {
        many += formatRecord(recordOf("Learner " + std::to_string(i)));
    }
    const std::string manyLog = writeLog(dir, "many.txt", many);
    const auto early = dir.path() / "early.pipe";
    ASSERT_EQ(mkfifo(early.c_str(), 0600), 0);
    // Open before the run, as a reader must be: a pipe with none is not
    // waited on.
    const int earlyReader = open(early.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(earlyReader, 0);
    // The reader needs a thread of its own, since the run fills the pipe and then waits. It takes
    // one byte as proof that writing has begun, then closes its end, so that the next write finds
    // no reader.
    std::thread stopsEarly([&] {
        pollfd ready{earlyReader, POLLIN, 0};
        char first = 0;
        EXPECT_EQ(poll(&ready, 1, kPipeWaitMilliseconds), 1);
        EXPECT_EQ(::read(earlyReader, &first, 1), 1);
        close(earlyReader);
    });
    const ProgressRun stopped = progress({"--html", early.string(), manyLog});
    // Joined before the checks. The wait in the thread has a limit, so the join comes to an end
    // even if nothing was written.
    stopsEarly.join();
    // By default a write to a pipe without a reader raises SIGPIPE, which ends the process. Here
    // the run must report the error and go on to print the table.
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find(early.string() + ": cannot write the page: Broken pipe\n"),
              std::string::npos)
        << stopped.err;
    EXPECT_NE(stopped.out.find("total: 300 learners"), std::string::npos);
    // The first pipe is still a pipe after the page went through it, not a file put in its place.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

// Reads a pipe opened before the run until its writer closes it; the
// page is larger than the pipe holds, so the writer waits on the reader.
TEST(ProgressAppTest, WritesALargePageIntoAPipeThatIsRead) {
    testing::TempDir dir;
    std::string many;
    for (int i = 0; i < 300; ++i) {
        many += formatRecord(recordOf("Learner " + std::to_string(i)));
    }
    const std::string log = writeLog(dir, "many.txt", many);
    const auto pipe = dir.path() / "page.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opened without waiting, as the writer starts later. The descriptor stays non-blocking, so
    // the thread waits in `poll` and not in `read`.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string page;
    std::thread reading([&] {
        std::array<char, 4096> block{};
        // No end is seen before a writer has come and gone.
        for (pollfd ready{reader, POLLIN, 0}; poll(&ready, 1, kPipeWaitMilliseconds) == 1;) {
            // Once the writer has closed its end and the pipe is empty, `poll` still returns 1 and
            // `read` gives 0, which ends the loop. If no writer comes within the time limit,
            // `poll` gives 0 and the loop ends there.
            const ssize_t got = ::read(reader, block.data(), block.size());
            if (got <= 0) {
                break;
            }
            page.append(block.data(), static_cast<std::size_t>(got));
        }
        close(reader);
    });
    const ProgressRun run = progress({"--html", pipe.string(), log});
    // `page` is filled by the thread, so it must not be looked at before this join.
    reading.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // More than 131072 bytes, twice the usual capacity of a pipe, so the page cannot have gone
    // through without the writer waiting for the reader.
    EXPECT_GT(page.size(), std::size_t{1} << 17);
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 100);
    EXPECT_TRUE(page.ends_with("</html>\n"));
    EXPECT_NE(page.find(">Learner 299</h2>"), std::string::npos);
}

// The page follows the user's own links anywhere; in a folder that another
// account can write, it follows no one else's but root's.
TEST(ProgressAppTest, FollowsNoLinkThatAnotherAccountCouldHavePlanted) {
    testing::TempDir dir;
    const std::string records = writeLog(dir, "records.txt", formatRecord(recordOf("Ada")));
    const auto shared = dir.path() / "shared";
    std::filesystem::create_directory(shared);
    // The mode of `/tmp`: everybody may add entries, and the sticky bit lets just the owner of an
    // entry, the owner of the folder or root remove it.
    std::filesystem::permissions(shared, std::filesystem::perms(01777));
    const auto mine = dir.path() / "mine.html";
    std::ofstream(mine) << "my own file";

    // The user's own link, in a folder all can write.
    std::filesystem::create_symlink(mine, shared / "week.html");
    // The first half needs no special rights: the link belongs to the user who runs the test, so
    // it is followed although the folder is open to all.
    const ProgressRun own = progress({"--html", (shared / "week.html").string(), records});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_TRUE(testing::readFile(mine).starts_with("<!DOCTYPE html>"));

    if (geteuid() != 0) {
        GTEST_SKIP() << "another account's links are made with chown, as root";
    }
    // Two accounts that are neither root nor each other. They are used by number alone, so they
    // need no entry in the password database.
    constexpr uid_t kOther = 65534;
    constexpr uid_t kThird = 65533;
    std::filesystem::create_directory(dir.path() / "private");
    // `lchown` changes the owner of the link itself, where `chown` would change that of its
    // target. The group is left as it is by the -1.
    const auto planted = [&](const std::filesystem::path& link, const std::filesystem::path& to,
                             uid_t owner) {
        std::filesystem::create_symlink(to, link);
        ASSERT_EQ(lchown(link.c_str(), owner, static_cast<gid_t>(-1)), 0);
    };
    // Another's link to the user's file, and a link on the way to the page.
    planted(shared / "other.html", mine, kOther);
    planted(shared / "folder", dir.path() / "private", kOther);
    // The link may be the last part of the path or a folder on the way to it; both must be refused
    // with the same message.
    for (const std::filesystem::path& page :
         {shared / "other.html", shared / "folder" / "x.html"}) {
        // Written anew for each page, since an earlier run may have put a page here, and the check
        // below needs to know the text beforehand.
        std::ofstream(mine) << "my own file";
        const ProgressRun refused = progress({"--html", page.string(), records});
        EXPECT_EQ(refused.status, 1) << page;
        EXPECT_EQ(refused.err, "mixdrill-progress: " + page.string() +
                                   ": cannot write the page: not following a symbolic link that "
                                   "another account could have planted\n");
        // Just the page fails; the table is printed all the same.
        EXPECT_NE(refused.out.find("total: 1 learner, 1 test"), std::string::npos);
        EXPECT_EQ(testing::readFile(mine), "my own file");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "private" / "x.html"));
        EXPECT_TRUE(std::filesystem::is_symlink(shared / "other.html"));
    }

    // A folder of another account's (a pupil's in /tmp, made before the
    // teacher's `mkdir -p`): neither its owner's links nor a third
    // account's are followed, as the page or as a folder on the way; root's
    // are.
    const auto theirs = dir.path() / "theirs";
    std::filesystem::create_directory(theirs);
    planted(theirs / "week.html", mine, kOther);
    planted(theirs / "third.html", mine, kThird);
    // This link leads back to the test's folder, so `t/mine.html` would be the user's own file if
    // the link were followed.
    planted(theirs / "t", dir.path(), kOther);
    planted(theirs / "roots.html", mine, 0);
    // The folder is given away after the links are in it, so that it is the folder's owner, next
    // to the links' owners, that these cases try.
    ASSERT_EQ(chown(theirs.c_str(), kOther, static_cast<gid_t>(-1)), 0);
    // With 0755 no one but the owner can write there, and yet the links are refused: it is enough
    // that the owner is another account. With 0777 others could plant links too.
    for (const int mode : {0755, 0777}) {
        std::filesystem::permissions(theirs, std::filesystem::perms(mode));
        for (const auto& page :
             {theirs / "week.html", theirs / "third.html", theirs / "t" / "mine.html"}) {
            std::ofstream(mine) << "my own file";
            const ProgressRun refused = progress({"--html", page.string(), records});
            EXPECT_EQ(refused.status, 1) << page << ' ' << mode;
            EXPECT_EQ(testing::readFile(mine), "my own file") << page << ' ' << mode;
        }
    }
    // The link is in the same folder, by now open to all, but it belongs to root, so it is
    // followed. The test runs as root here, so this is the user's own link as well.
    const ProgressRun roots = progress({"--html", (theirs / "roots.html").string(), records});
    EXPECT_EQ(roots.status, 0) << roots.err;
    EXPECT_TRUE(testing::readFile(mine).starts_with("<!DOCTYPE html>"));
}

// A pupil who owns a folder in /tmp swaps a folder in it for a link to the
// teacher's private folder, again and again, while the teacher writes the
// page there: the folder the page goes in is held once walked, so no page
// and no half-made file ever lands in the private folder.
TEST(ProgressAppTest, NoFolderSwappedForALinkMeanwhileLeadsThePageElsewhere) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "another account's folder and link are made with chown, as root";
    }
    constexpr uid_t kPupil = 65534;
    testing::TempDir dir;
    const std::string records = writeLog(dir, "records.txt", formatRecord(recordOf("Ada")));
    const auto teachers = dir.path() / "teachers";
    std::filesystem::create_directory(teachers);
    std::filesystem::permissions(teachers, std::filesystem::perms(0700));
    const auto theirs = dir.path() / "theirs";
    std::filesystem::create_directory(theirs);
    std::filesystem::create_directory(theirs / "d");
    // `d` is a real folder and `dl` a link to the teacher's. Swapping the two names makes the path
    // of the page lead now to the one, now to the other.
    std::filesystem::create_symlink(teachers, theirs / "dl");
    // `lchown` again, so that the link itself goes to the pupil and the teacher's folder behind it
    // keeps its owner.
    for (const auto& path : {theirs, theirs / "d", theirs / "dl"}) {
        ASSERT_EQ(lchown(path.c_str(), kPupil, kPupil), 0) << path;
    }
    // Atomic because the main thread sets it while the swapping thread reads it in its loop.
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        const std::string d = (theirs / "d").string();
        const std::string dl = (theirs / "dl").string();
        while (!done) {
            // `RENAME_EXCHANGE` swaps the two names in one step, so `d` exists at each moment, as
            // a folder or as a link. With two plain renames there would be gaps in which the path
            // is missing.
            renameat2(AT_FDCWD, d.c_str(), AT_FDCWD, dl.c_str(), RENAME_EXCHANGE);
        }
    });
    const std::string page = (theirs / "d" / "week.html").string();
    // Where a swap falls within a run is left to chance; many runs give it many chances to fall
    // between the walk to the folder and the writing of the page.
    for (int run = 0; run < 300; ++run) {
        // Either status is accepted, as it depends on what `d` was at that moment; what counts is
        // the check of the teacher's folder after the loop. The check is an `EXPECT`, since an
        // `ASSERT` would leave the function with the thread still running, and destroying a
        // running `std::thread` ends the program.
        const ProgressRun refused = progress({"--html", page, records});
        EXPECT_TRUE(refused.status == 0 || refused.status == 1) << refused.err;
    }
    // The flag must be set before the join, or the thread would go on swapping and the join would
    // not return.
    done = true;
    swapper.join();
    EXPECT_TRUE(std::filesystem::is_empty(teachers));
}

// Neither a pipe nor a file that another account put where the page goes
// may take the page from it: a pipe of another's in a sticky folder (a
// pupil reading the class's page from /tmp) is not written, and a file of
// another's that the page replaces lends it no mode (a page all could
// write).
TEST(ProgressAppTest, AnotherAccountsPipeOrFileGetsNothingFromThePage) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "another account's files are made with chown, as root";
    }
    constexpr uid_t kOther = 65534;
    testing::TempDir dir;
    const std::string records = writeLog(dir, "records.txt", formatRecord(recordOf("Ada")));
    const auto sticky = dir.path() / "tmp";
    std::filesystem::create_directory(sticky);
    std::filesystem::permissions(sticky, std::filesystem::perms(01777));
    const auto pipe = sticky / "week.html";
    // Others may write into this pipe, so the mode does not stand in the way: it is the owner that
    // has to be the reason for the refusal.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0622), 0);
    ASSERT_EQ(chown(pipe.c_str(), kOther, static_cast<gid_t>(-1)), 0);
    const ProgressRun refused = progress({"--html", pipe.string(), records});
    EXPECT_EQ(refused.status, 1);
    // The whole message is compared, so the run must give this reason and not, say, a pipe without
    // a reader, which is also the case here.
    EXPECT_EQ(refused.err,
              "mixdrill-progress: " + pipe.string() +
                  ": cannot write the page: it belongs to another account, in a sticky folder\n");
    EXPECT_NE(refused.out.find("total: 1 learner, 1 test"), std::string::npos);

    // A pupil's own folder, made before the teacher's, with a pipe in it.
    const auto theirs = dir.path() / "reports";
    std::filesystem::create_directory(theirs);
    // Open to all but without the sticky bit, so the rule tried above does not apply, and the
    // folder's own owner has to be the reason.
    std::filesystem::permissions(theirs, std::filesystem::perms(0777));
    ASSERT_EQ(chown(theirs.c_str(), kOther, static_cast<gid_t>(-1)), 0);
    const auto theirPipe = theirs / "week.html";
    ASSERT_EQ(mkfifo(theirPipe.c_str(), 0622), 0);
    ASSERT_EQ(chown(theirPipe.c_str(), kOther, static_cast<gid_t>(-1)), 0);
    const ProgressRun notSent = progress({"--html", theirPipe.string(), records});
    EXPECT_EQ(notSent.status, 1);
    EXPECT_EQ(notSent.err, "mixdrill-progress: " + theirPipe.string() +
                               ": cannot write the page: it belongs to another account, in a "
                               "folder another account made\n");

    // Nor a new page, nor one in place of a file of the pupil's there: the
    // folder's owner could read it or replace it.
    const auto newPage = theirs / "new.html";
    const auto theirFile = theirs / "old.html";
    std::ofstream(theirFile) << "x";
    ASSERT_EQ(chown(theirFile.c_str(), kOther, static_cast<gid_t>(-1)), 0);
    // One page that does not exist yet and one that would replace a file. Both are refused because
    // of the folder, so the message names the folder and not the page.
    for (const auto& page : {newPage, theirFile}) {
        const ProgressRun notPut = progress({"--html", page.string(), records});
        EXPECT_EQ(notPut.status, 1);
        EXPECT_EQ(notPut.err, "mixdrill-progress: " + theirs.string() +
                                  ": cannot write the page in it: the folder belongs to another "
                                  "account, who could read or replace what is put there\n");
    }
    // The folder must hold just the old file and the pipe: no page and no half-made file. The
    // names are sorted because a directory is listed in no set order.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(theirs)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"old.html", "week.html"}));
    EXPECT_EQ(testing::readFile(theirFile), "x");

    const auto shared = dir.path() / "shared";
    std::filesystem::create_directory(shared);
    // Now the folder is the user's own and open to its group, so the page may be put there
    // although the file in its place belongs to another account.
    std::filesystem::permissions(shared, std::filesystem::perms(02770));
    const auto planted = shared / "week.html";
    std::ofstream(planted) << "x";
    ASSERT_EQ(chown(planted.c_str(), kOther, static_cast<gid_t>(-1)), 0);
    // Set after the file is made, so that the umask does not take bits away. If the page took over
    // this mode, as it does from a file of the user's own, all could write to it.
    std::filesystem::permissions(planted, std::filesystem::perms(0666));
    // The umask is shared by the whole process. It is set to a known value so that the mode of a
    // new file does not depend on who runs the tests, and put back right after the run.
    const mode_t mask = umask(022);
    const ProgressRun written = progress({"--html", planted.string(), records});
    umask(mask);
    EXPECT_EQ(written.status, 0) << written.err;
    struct stat page {};
    ASSERT_EQ(stat(planted.c_str(), &page), 0);
    // The owner shows that a new file took the place of the old one; had the text been written
    // into the old file, it would still belong to the other account.
    EXPECT_EQ(page.st_uid, geteuid());
    EXPECT_EQ(page.st_mode & 0022, 0U) << std::oct << page.st_mode;
}

// The names of the learners in CSV rows, in order.
std::vector<std::string> csvLearners(const std::string& csv) {
    // Takes what stands before the first comma, so it serves just for names that CSV leaves
    // unquoted. The CR at the end of a row does no harm, as it comes after that comma.
    std::vector<std::string> learners;
    std::istringstream rows(csv);
    std::string row;
    std::getline(rows, row);  // the header
    while (std::getline(rows, row)) {
        learners.push_back(row.substr(0, row.find(',')));
    }
    return learners;
}

// A class's drop-box folder: every log in it is read, in byte order of the
// names, and nothing else.
TEST(ProgressAppTest, ReadsEveryLogInAFolderInNameOrder) {
    testing::TempDir dir;
    const auto folder = dir.path() / "class";
    std::filesystem::create_directory(folder);
    // Writes a whole record under the learner's name, so that a file read by mistake shows up in
    // the output by that name.
    const auto put = [&](const std::filesystem::path& path, const std::string& learner) {
        std::ofstream(path, std::ios::binary) << formatRecord(recordOf(learner));
    };
    put(folder / "b.records.txt", "Bo");
    put(folder / "Z.txt", "Zed");            // "Z" comes before "a" and "b"
    put(folder / "\xc3\xa4.txt", "Umlaut");  // bytes past ASCII, last
    // A per-problem log among the records. Pia has answers but no test, so she is missing from the
    // CSV rows, while the table's total counts her: 4 learners, 3 with tests.
    std::ofstream(folder / "a.problems.jsonl")
        << R"({"learner":"Pia","test_start":"2026-12-14T09:00:00+00:00","number":1,)"
           R"("first":{"numerator":3,"denominator":4},"sign":"+","second":{"numerator":7,)"
           R"("denominator":8},"problem":"3/4  +  7/8","answer":"1 5/8","reply":"1","verdict":)"
           R"("wrong","mistake":"","seconds":4.0,"skills":["unlike denominators"],"review":false})"
        << "\n";
    // None of these is a log of the folder.
    put(folder / ".hidden.txt", "Hidden");
    // This name and the next do not end in a log's `.txt` or `.jsonl`; the ending is compared with
    // its case, so `.TXT` is passed over.
    put(folder / "notes.md", "Notes");
    put(folder / "upper.TXT", "Upper");
    // A folder whose name looks like a log's. It is not entered, so the log within it must not
    // appear.
    std::filesystem::create_directory(folder / "sub.txt");
    put(folder / "sub.txt" / "inner.txt", "Inner");
    put(dir.path() / "elsewhere.txt", "Linked");
    std::filesystem::create_symlink(dir.path() / "elsewhere.txt", folder / "link.txt");
    ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);  // would wait for a writer

    const ProgressRun csv = progress({"--csv", folder.string()});
    EXPECT_EQ(csv.status, 0) << csv.err;
    // Names like a log's that are not one are said, since a pupil may have
    // taken a classmate's log name with one.
    const std::string leftOut =
        "mixdrill-progress: " + (folder / "link.txt").string() +
        ": a symbolic link, not read\nmixdrill-progress: " + (folder / "pipe.txt").string() +
        ": not a regular file, not read\nmixdrill-progress: " + (folder / "sub.txt").string() +
        ": a folder, not read\n";
    // The exact text also shows that the hidden file, `notes.md` and `upper.TXT` are passed over
    // without a word, and that the messages come in the order of the names.
    EXPECT_EQ(csv.err, leftOut);
    EXPECT_EQ(csvLearners(csv.out), (std::vector<std::string>{"Zed", "Bo", "Umlaut"}));
    const ProgressRun table = progress({folder.string()});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("total: 4 learners (3 with tests), 3 tests"), std::string::npos)
        << table.out;

    // A folder among files, and a folder and a log in it, each test once.
    const ProgressRun among = progress({"--csv", (dir.path() / "elsewhere.txt").string(),
                                        folder.string(), (folder / "Z.txt").string()});
    EXPECT_EQ(among.status, 0) << among.err;
    // Logs come in the order of the command line, and those of a folder in the order of their
    // names at the folder's place. `elsewhere.txt` is read here because it is named itself, not
    // reached through the link.
    EXPECT_EQ(csvLearners(among.out), (std::vector<std::string>{"Linked", "Zed", "Bo", "Umlaut"}));
    // `Z.txt` is read a second time, so its one test is dropped as a copy. The messages about the
    // folder's other entries come once.
    EXPECT_EQ(among.err, leftOut + "mixdrill-progress: " + (folder / "Z.txt").string() +
                             ": dropped 1 duplicate test\n");

    // The page never replaces a log found in a folder; it may go beside them.
    const std::string log = testing::readFile(folder / "b.records.txt");
    // The folder is what was named on the command line, so the page has to be compared with the
    // logs found in it, not just with the arguments.
    const ProgressRun replacing =
        progress({"--html", (folder / "b.records.txt").string(), folder.string()});
    EXPECT_EQ(replacing.status, 2);
    EXPECT_TRUE(replacing.err.starts_with("mixdrill-progress: --html " +
                                          (folder / "b.records.txt").string() +
                                          ": that is a log to read; the page would replace it\n"))
        << replacing.err;
    EXPECT_EQ(testing::readFile(folder / "b.records.txt"), log);
    const ProgressRun beside =
        progress({"--html", (folder / "week.html").string(), folder.string()});
    EXPECT_EQ(beside.status, 0) << beside.err;
    // The new page stands in the folder but has no log's name, so a later run over the folder
    // gives the same three learners.
    EXPECT_EQ(csvLearners(progress({"--csv", folder.string()}).out),
              (std::vector<std::string>{"Zed", "Bo", "Umlaut"}));
}

TEST(ProgressAppTest, SaysSoWhenAFolderHoldsNoLogs) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "notes.md") << "not a log";
    const ProgressRun run = progress({dir.path().string()});
    // An empty folder is no error: the status stays 0, the table is printed with no learners, and
    // a warning tells why.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "mixdrill-progress: " + dir.path().string() +
                           ": no logs in this folder (regular files named *.txt or *.jsonl)\n");
    EXPECT_NE(run.out.find("total: 0 learners"), std::string::npos) << run.out;
}

// The login of an account other than the user's, and the user's own.
std::string loginOf(uid_t uid) {
    // `getpwuid` gives a pointer to storage that a later call may overwrite, so the name is copied
    // into the returned string. A user without an entry gives an empty name.
    const passwd* entry = getpwuid(uid);
    return entry != nullptr ? entry->pw_name : "";
}

// A per-pupil log is named LOGIN.something; one that another account owns
// could be an impostor's, made before the pupil's first drill.
TEST(ProgressAppTest, WarnsOfALogWhoseOwnerIsNotTheAccountItsNameGives) {
    testing::TempDir dir;
    const std::string me = loginOf(geteuid());
    // Root's login is in every password database; as root, nobody's.
    const std::string other = geteuid() == 0 ? "nobody" : "root";
    // Both logins are needed: the one to name a log that is in order, the other to name one that
    // is not.
    if (me.empty() || getpwnam(other.c_str()) == nullptr) {
        GTEST_SKIP() << "needs the user's login and " << other << " in the password database";
    }
    // Gives back the path, as the expected warning names the file in full. Each file made here
    // belongs to the user who runs the test.
    const auto put = [&](const std::string& name, const std::string& learner) {
        std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << formatRecord(recordOf(learner));
        return path;
    };
    put(me + ".records.txt", "Mine");
    const std::string foreign = put(other + ".records.txt", "Impostor");
    // Neither this name nor the plain `records.txt` begins with a known login, so there is no
    // account to compare the owner with, and no warning is expected.
    put("no-such-login-here.records.txt", "Shared");
    put("records.txt", "Default");
    const ProgressRun run = progress({"--csv", dir.path().string()});
    EXPECT_EQ(run.status, 0);
    // The comparison is with the whole of `err`: of the four logs just the one named after another
    // account is warned of.
    EXPECT_EQ(run.err, "mixdrill-progress: " + foreign + ": owned by " + me + ", not by " + other +
                           " as its name says\n");
    // Read all the same: the teacher decides.
    EXPECT_EQ(csvLearners(run.out).size(), 4U) << run.out;

    // What follows gives a file to another user, which needs root.
    if (geteuid() != 0) {
        return;
    }
    // An owner with no login is named by number.
    constexpr uid_t kNoLogin = 65533;
    // The case needs a number without a login; where the system has one for it, the test stops
    // here instead of failing on the wording.
    ASSERT_EQ(getpwuid(kNoLogin), nullptr);
    // As root, `me` is root too, so this writes over the first log above instead of adding a
    // fifth.
    const std::string numbered = put("root.records.txt", "Numbered");
    ASSERT_EQ(chown(numbered.c_str(), kNoLogin, static_cast<gid_t>(-1)), 0);
    const ProgressRun byNumber = progress({"--csv", dir.path().string()});
    // Searched for and not compared as a whole, since the log named after `nobody` is still in the
    // folder and is warned of again.
    EXPECT_NE(byNumber.err.find("mixdrill-progress: " + numbered +
                                ": owned by user 65533, not by root as its name says\n"),
              std::string::npos)
        << byNumber.err;
}

TEST(ProgressAppTest, ReportsFilesItCannotReadAndUsageErrors) {
    testing::TempDir dir;
    const std::string missing = (dir.path() / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // A log that cannot be read gives status 1 and does not stop the next one from being read, as
    // the second case shows with the fixture's own warning. A wrong option gives status 2 and a
    // hint at `--help`. An escape character in an option is shown as `\x1B`, so the message does
    // not send it to the terminal.
    const Case cases[] = {
        {{missing}, 1, "mixdrill-progress: " + missing + ": No such file or directory\n"},
        {{missing, kFixture},
         1,
         "mixdrill-progress: " + missing + ": No such file or directory\n" + kBrokenWarning},
        {{"--bogus"},
         2,
         "mixdrill-progress: unknown option '--bogus'\n"
         "Try 'mixdrill-progress --help' for more information.\n"},
        {{"--learner"},
         2,
         "mixdrill-progress: option '--learner' needs a value\n"
         "Try 'mixdrill-progress --help' for more information.\n"},
        {{"-x"},
         2,
         "mixdrill-progress: unknown option '-x'\n"
         "Try 'mixdrill-progress --help' for more information.\n"},
        {{"--x\x1b[2J"},
         2,
         "mixdrill-progress: unknown option '--x\\x1B[2J'\n"
         "Try 'mixdrill-progress --help' for more information.\n"},
    };
    for (const auto& [args, status, err] : cases) {
        const ProgressRun run = progress(args);
        EXPECT_EQ(run.status, status) << args.front();
        EXPECT_EQ(run.err, err) << args.front();
    }
    // What could be read is still summarised.
    EXPECT_NE(progress({missing, kFixture}).out.find("total: 4 learners, 7 tests"),
              std::string::npos);
}

TEST(ProgressAppTest, AnswersHelpAndVersion) {
    const ProgressRun help = progress({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: mixdrill-progress [OPTION]... [FILE]...\n"));
    const ProgressRun version = progress({"--version"});
    EXPECT_EQ(version.status, 0);
    // `MIXDRILL_VERSION` is a string literal that the compiler joins to its neighbours, so the
    // version is checked without being written here. The text after "(C) " is left open.
    EXPECT_TRUE(version.out.starts_with("mixdrill-progress (mixdrill) " MIXDRILL_VERSION
                                        "\nCopyright (C) "))
        << version.out;
    EXPECT_NE(version.out.find("\nThis is free software"), std::string::npos);
}

// Two learners' tests of ten answers each, interleaved line by line as in a
// shared log, as the drill writes them.
std::vector<std::string> interleavedAnswers() {
    std::vector<std::string> lines;
    for (int place = 1; place <= 10; ++place) {
        for (const char* learner : {"Ada", "Ben"}) {
            ProblemEntry entry;
            entry.learner = learner;
            entry.testStart = "2026-12-07T14:00:00+00:00";
            // The character code of the first letter, 65 for Ada and 66 for Ben. Both tests have
            // the same start, so the learner and this number tell them apart.
            entry.testId = learner[0];
            entry.place = place;
            entry.number = place;
            entry.first = {1, 2};
            entry.second = {1, 3};
            entry.problem = "1/2  +  1/3";
            entry.answer = "5/6";
            // Even places are right and odd ones wrong, so each learner has 5 of 10 right.
            entry.reply = place % 2 == 0 ? "5/6" : "2/5";
            entry.verdict = place % 2 == 0 ? Verdict::kRight : Verdict::kWrong;
            entry.skills.add(Skill::kUnlikeDenominators);
            lines.push_back(formatProblemEntry(entry));
        }
    }
    return lines;
}

// Copies of a per-problem log, whole or cut anywhere, in any order, count
// the answers of their union once; the warning counts the answers dropped.
TEST(ProgressAppTest, OverlappingCopiesOfAPerProblemLogCountEachAnswerOnce) {
    testing::TempDir dir;
    const auto lines = interleavedAnswers();
    // Joins the lines from `from` up to but not including `to`; each line already ends as the
    // drill writes it, so nothing is put between them.
    const auto join = [&](std::size_t from, std::size_t to) {
        std::string text;
        for (std::size_t i = from; i < to; ++i) {
            text += lines[i];
        }
        return text;
    };
    // `snapshot` is the first 5 lines, `head` the first 12 and `tail` the last 8, so `head` and
    // `tail` make up the full log without sharing a line.
    const std::string full = writeLog(dir, "problems.jsonl", join(0, lines.size()));
    const std::string snapshot = writeLog(dir, "snapshot.jsonl", join(0, 5));
    const std::string tail = writeLog(dir, "tail.jsonl", join(12, lines.size()));
    const std::string head = writeLog(dir, "head.jsonl", join(0, 12));
    struct Case {
        std::vector<std::string> files;
        int dropped;
    };
    // In the last case `full` repeats the 8 answers of `tail`, and then `head` repeats 12 that
    // `full` has given, so 20 are dropped. `head` and `tail` drop none in either order, although
    // each holds just a part of both tests.
    const Case cases[] = {
        {{full}, 0},       {{snapshot, full}, 5}, {{full, snapshot}, 5},    {{full, full}, 20},
        {{head, tail}, 0}, {{tail, head}, 0},     {{tail, full, head}, 20},
    };
    for (const auto& [files, dropped] : cases) {
        std::vector<std::string> args = {"--skills"};
        args.insert(args.end(), files.begin(), files.end());
        const ProgressRun run = progress(args);
        EXPECT_EQ(run.status, 0);
        // The totals are the same in each case, whatever the copies; just the number dropped
        // differs.
        EXPECT_TRUE(run.out.starts_with("Class: 20 answers\n")) << run.out;
        EXPECT_NE(run.out.find("\n\nAda: 10 answers\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\nBen: 10 answers\n"), std::string::npos) << run.out;
        EXPECT_EQ(droppedIn(run.err), dropped) << run.err;
    }
}

// `right` of `count` first answers by `learner` in problems of one skill,
// ten to a test, the tests a day apart from `firstDay` of December 2026.
std::string answersIn(const char* learner, Skill skill, int right, int count, int firstDay) {
    // Chooses between two problems whose answers are right for the skill: 1/5 + 2/5 = 3/5 with
    // like denominators, 1/2 + 1/3 = 5/6 with unlike ones.
    const bool like = skill == Skill::kLikeDenominators;
    std::string lines;
    for (int i = 0; i < count; ++i) {
        ProblemEntry entry;
        entry.learner = learner;
        // The day is not padded with a zero, so `firstDay` must be at least 10, and the last day
        // must not pass 31. 23 answers from day 10 make tests on days 10, 11 and 12.
        entry.testStart = "2026-12-" + std::to_string(firstDay + i / 10) + "T14:00:00+00:00";
        // The day also serves as the test's number, so two calls for one learner should use days
        // that do not overlap, as 10 to 12 and 20 to 22 do below.
        entry.testId = firstDay + i / 10;
        entry.place = i % 10 + 1;
        entry.number = i % 10 + 1;
        entry.first = {1, like ? 5 : 2};
        entry.second = {like ? 2 : 1, like ? 5 : 3};
        entry.problem = like ? "1/5  +  2/5" : "1/2  +  1/3";
        entry.answer = like ? "3/5" : "5/6";
        // The right answers come first and the wrong ones after them. The wrong reply, 2/5, is the
        // answer to neither problem.
        const bool isRight = i < right;
        entry.reply = isRight ? entry.answer : "2/5";
        entry.verdict = isRight ? Verdict::kRight : Verdict::kWrong;
        entry.skills.add(skill);
        lines += formatProblemEntry(entry);
    }
    return lines;
}

// 16 of 23 is shown as 70%, 26 of 29 as 90%: each is judged as the figure
// shown, in the re-teach list and in the page's colours.
TEST(ProgressAppTest, LevelsAndReteachGoByTheFigureShown) {
    testing::TempDir dir;
    // 16 / 23 is 69.6% and 26 / 29 is 89.7%, each just under a round figure, so judging by the
    // exact share would put both skills one level lower than the figure shown.
    const std::string problems =
        writeLog(dir, "problems.jsonl",
                 answersIn("Ada", Skill::kLikeDenominators, 16, 23, 10) +
                     answersIn("Ada", Skill::kUnlikeDenominators, 26, 29, 20));
    const std::string skills = progress({"--skills", problems}).out;
    EXPECT_TRUE(
        skills.starts_with("Class: 52 answers\n"
                           "  re-teach: none\n"
                           "  skill                answers  right  accuracy\n"
                           "  like denominators         23     16       70%\n"
                           "  unlike denominators       29     26       90%\n"))
        << skills;
    const auto json = nlohmann::json::parse(progress({"--json", problems}).out);
    // With nothing to re-teach the key holds an empty list, neither null nor missing.
    EXPECT_EQ(json["class"]["reteach"], nlohmann::json::array());
    EXPECT_EQ(json["learners"][0]["weakest"]["accuracy"], 70);

    const std::string page = (dir.path() / "page.html").string();
    ASSERT_EQ(progress({"--html", page, problems}).status, 0);
    const std::string html = testing::readFile(page);
    EXPECT_NE(html.find("<p class=\"reteach\">Re-teach: none</p>"), std::string::npos);
    // The class's table, the grid and the bars.
    EXPECT_NE(html.find("<td class=\"number mid\">70%</td></tr>"), std::string::npos);
    // The whole row is matched, so the two skills must stand in this order, with 70% at the middle
    // level and 90% at the high one.
    EXPECT_NE(html.find("<tr><td>Ada</td><td class=\"number mid\">70%</td>"
                        "<td class=\"number high\">90%</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<rect class=\"skill-bar mid\" x=\"170\" y=\"2\""), std::string::npos);
    EXPECT_NE(html.find("<rect class=\"skill-bar high\" x=\"170\" y=\"24\""), std::string::npos);
    // Neither bar may be coloured low, which 69.6% would be if the exact share were used.
    EXPECT_EQ(html.find("skill-bar low"), std::string::npos);
}

// Answers of learners with no test in the records read: every figure given
// is true of them, and none claims a grade they never had.
TEST(ProgressAppTest, LearnersKnownOnlyFromAnswersClaimNoGrade) {
    testing::TempDir dir;
    std::string answers;
    for (const std::string& line : interleavedAnswers()) {
        answers += line;
    }
    const std::string problems = writeLog(dir, "problems.jsonl", answers);
    const std::string records = writeLog(dir, "records.txt", formatRecord(recordOf("Ada")));
    struct Case {
        std::vector<std::string> logs;
        std::string total;  // the table's last line
        std::string headline;
    };
    // Without a test the total ends after the counts: no dates, no mean grade and no seconds. In
    // the second case Ada is in both logs and counts once, so there are still 2 learners, and the
    // means come from her one test.
    const Case cases[] = {
        {{problems},
         "total: 2 learners (0 with tests), 0 tests\n",
         "<p class=\"total\">2 learners (0 with tests), 0 tests</p>"},
        {{records, problems},
         "total: 2 learners (1 with tests), 1 test, 2026-12-14 to 2026-12-14, mean grade 70% C, "
         "30.0 s per test\n",
         "<p class=\"total\">2 learners (1 with tests), 1 test, 2026-12-14 to 2026-12-14, mean "
         "grade 70% C, 30.0 s per test</p>"},
    };
    for (const auto& [logs, total, headline] : cases) {
        const std::string table = progress(logs).out;
        EXPECT_TRUE(table.ends_with(total)) << table;
        const std::string page = (dir.path() / "page.html").string();
        std::vector<std::string> args = {"--html", page};
        args.insert(args.end(), logs.begin(), logs.end());
        // An `ASSERT`, since after a failed run the page on the disk could be the one from the
        // case before.
        ASSERT_EQ(progress(args).status, 0);
        EXPECT_NE(testing::readFile(page).find(headline), std::string::npos) << headline;
    }

    const auto json = nlohmann::json::parse(progress({"--json", problems}).out);
    ASSERT_EQ(json["learners"].size(), 2U);
    for (const auto& learner : json["learners"]) {
        EXPECT_EQ(learner["tests"], 0);
        // The answers are still counted for a learner with 0 tests, so the nulls below stand for
        // missing grades and not for missing data.
        EXPECT_EQ(learner["answers"], 10);
        for (const char* key : {"first", "last", "latest_grade", "latest_letter", "best_grade",
                                "mean_grade", "best_score", "latest_score", "mean_seconds"}) {
            // The key must be there with a null in it. The check comes first and stops the test,
            // because `[]` on a constant JSON object is undefined for a key that is missing.
            ASSERT_TRUE(learner.contains(key)) << key;
            EXPECT_TRUE(learner[key].is_null()) << key << ": " << learner[key];
        }
    }
    // Objects are compared by content and not by the order of their keys, so the layout does not
    // matter, but an extra or a missing key fails the test.
    EXPECT_EQ(json["total"], nlohmann::json::parse(R"json(
        {"learners": 2, "learners_with_tests": 0, "tests": 0, "first": null, "last": null,
         "mean_grade": null, "mean_seconds": null})json"));
}

}  // namespace
}  // namespace mixdrill
