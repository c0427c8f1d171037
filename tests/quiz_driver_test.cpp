/*
 * Plays whole sessions of the drill from scripted input and a scripted clock, then compares the
 * screen text, the exit status and the records file. The clock's first reading seeds the problems,
 * which makes them the same in each run and lets the expected texts be written out in full. Both
 * forms of runSession end in testing::runDialogue; the one that takes a folder lets a test prepare
 * the records file or run twice over it. A change to the order of clock readings or to the way
 * problems are drawn upsets most expectations here.
 */
#include "quiz/quiz_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "dialogue.h"
#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;

// 2026-12-14 14:00:00 UTC. Seeded from it, the drill's first problems are
// 8 + 7/9, 7/10 + 2, 3/5 - 1/4, 7/10 + 1 1/4, 1 1/9 - 1/3, 9 + 1, 3 + 1 3/4,
// 1 1/5 + 10, 8 - 4/5, 5/7 + 3/4, then 1 - 1, 6/7 + 3 1/2, 6/7 - 1.
constexpr std::time_t kStart = testing::kSessionStart;

// The name prompt ends without a newline, and typed input is not echoed, so the next expected text
// follows directly on the same line.
const std::string kBanners =
    "Quillmont Software -- add/subtract mixed numbers(ez)\n\n"
    "mixdrill.exe -- free Quillmont software\n"
    "Dedicated to Venmora\n\n"
    "What is your name? ";

// Only the time of day varies, so the scripted readings must stay within 14 December 2026.
std::string testOpening(const std::string& clockTime) {
    return "Starting time:  Mon Dec 14 " + clockTime + " 2026\n\n\n" +
           "Ok, GO!!!   Good luck!!!\n\n"
           "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n";
}

const std::string kGoAgain = "\nDo you want to go again? (y or n) ";
// Each reply is two characters long, so substr(2) drops one and leaves nine for tests that answer
// the first problem themselves.
const std::string kTenReplies = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
const std::string kSeparator =
    "-------- mixdrill.exe freeware from www.quillmont.example---------\n";

// The first test of a run from kStart, with seven right replies, the report
// for it taken at 14:01:13, and its record.
const std::string kFirstTestInput =
    "8 7/9\n"
    "\n\n2 7/10\n"
    "7/20\n"
    "39/20\n"
    "   \n"
    "10\n"
    "4 3/4 and more\n"
    "11 2/10\n"
    "7+1/5\n"
    "1 13/28\n";
// Empty lines before the second reply are skipped, but the line of spaces is taken as a wrong
// reply to problem 5. 39/20 and 11 2/10 have the right value and still fail, because the answer
// must be a mixed number in lowest terms: 1 19/20 and 11 1/5. Text after a complete answer is
// ignored, and 7+1/5 passes for 7 1/5. That makes seven right, and a wrong reply still raises the
// "out of" count.
const std::string kFirstTestOutput =
    testOpening("14:00:00") +
    " 1.   8  +  7/9 =   That is right, Ada!  Now you have 1 out of 1\n\n"
    " 2.   7/10  +  2 =   That is right, Ada!  Now you have 2 out of 2\n\n"
    " 3.   3/5  -  1/4 =   That is right, Ada!  Now you have 3 out of 3\n\n"
    " 4.   7/10  +  1 1/4 =   Sorry ... the correct answer is   1 19/20\n\n"
    " 5.   1 1/9  -  1/3 =   Sorry ... the correct answer is   7/9\n\n"
    " 6.   9  +  1 =   That is right, Ada!  Now you have 4 out of 6\n\n"
    " 7.   3  +  1 3/4 =   That is right, Ada!  Now you have 5 out of 7\n\n"
    " 8.   1 1/5  +  10 =   Sorry ... the correct answer is   11 1/5\n\n"
    " 9.   8  -  4/5 =   That is right, Ada!  Now you have 6 out of 9\n\n"
    "10.   5/7  +  3/4 =   That is right, Ada!  Now you have 7 out of 10\n\n" +
    kSeparator +
    "Test results for Ada:\n"
    "Ending time:    Mon Dec 14 14:01:13 2026\n"
    "Starting time:  Mon Dec 14 14:00:00 2026\n"
    "Elapsed time:   73 seconds.\n\n"
    "Test description: 10 problems, add/subtract mixed numbers\n"
    "Numerators 1-10, denominators 1-10\n"
    "You got 7 right out of 10.  Grade is 70% -- C\n"
    "Timed performance score is 6\n";
// The record has the same results as the screen report but its own wording and no blank line after
// the elapsed time, so the two are kept as separate texts.
const std::string kFirstTestRecord = kSeparator +
                                     "Test results for Ada:\n"
                                     "Ending time:    Mon Dec 14 14:01:13 2026\n"
                                     "Starting time:  Mon Dec 14 14:00:00 2026\n"
                                     "Elapsed time:   73 seconds.\n"
                                     "10 problems, add/subtract mixed numbers\n"
                                     "Problems are mixed numbers, lowest terms\n"
                                     "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n"
                                     "Results: 7 right out of 10, grade 70% / C\n"
                                     "Time/performance rating: 6\n";

// What a run leaves behind. The records are the whole file after the run, including text that was
// there before it.
struct Session {
    std::string output;
    int status;
    std::string records;
};

// Runs a whole session in dir, with the clock reading kStart at the seeding
// and at the first test's start, then each later reading in turn.
Session runSession(const std::filesystem::path& dir, const std::string& input,
                   std::vector<std::time_t> laterReadings = {}) {
    // The later readings alternate between the end of a test and the start of the next. With
    // kStart + 73 and kStart + 80, the first test ends at 14:01:13 and the second starts at
    // 14:01:20.
    std::vector<std::time_t> readings = {kStart, kStart};
    readings.insert(readings.end(), laterReadings.begin(), laterReadings.end());
    DrillConfig config;
    config.recordsPath = dir / "records.txt";
    const testing::Dialogue dialogue = testing::runDialogue(config, input, std::move(readings));
    return {dialogue.output, dialogue.status, dialogue.records};
}

// For tests that need no prepared folder. The records come back as text, so the result does not
// depend on dir after the return.
Session runSession(const std::string& input, std::vector<std::time_t> laterReadings = {}) {
    TempDir dir;
    return runSession(dir.path(), input, std::move(laterReadings));
}

TEST(QuizDriverTest, PlaysWholeTestsAndCarriesTheProblemAcross) {
    // The second test goes on with the eleventh problem of the same sequence instead of seeding
    // again. Its replies are 1 - 1 = 0 and 6/7 + 3 1/2 = 12/14 + 3 7/14 = 4 5/14; then the input
    // ends with the third problem still open.
    const std::string input = "Ada\n" + kFirstTestInput +
                              "Yes\n"
                              "0\n"
                              "4 5/14\n";
    const std::string expected =
        kBanners + kFirstTestOutput + kGoAgain + testOpening("14:01:20") +
        " 1.   1  -  1 =   That is right, Ada!  Now you have 1 out of 1\n\n"
        " 2.   6/7  +  3 1/2 =   That is right, Ada!  Now you have 2 out "
        "of 2\n\n"
        " 3.   6/7  -  1 =   \n";
    const Session session = runSession(input, {kStart + 73, kStart + 80});
    EXPECT_EQ(session.output, expected);
    EXPECT_EQ(session.status, 0);
    // The unfinished second test leaves no record.
    EXPECT_EQ(session.records, kFirstTestRecord);
}

// The search resumes one character after the start of a match, so overlapping matches would count
// too; neither text counted here can overlap itself.
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(QuizDriverTest, OnlyAFirstYAsksForAnotherTest) {
    struct Case {
        std::string answer;
        bool another;
    };
    // Only the very first character counts, in either case, so a leading space means no. An empty
    // line also means no here, whereas at a problem it is skipped.
    const Case cases[] = {
        {"y\n", true},   {"Y\n", true}, {"yes please\n", true}, {"n\n", false},
        {" y\n", false}, {"\n", false}, {"x\n", false},         {"N\n", false},
    };
    for (const auto& [answer, another] : cases) {
        // The second set of replies is supplied in every case, so a run that should stop has input
        // left that it could wrongly go on with.
        const Session session = runSession("Bo\n" + kTenReplies + answer + kTenReplies + "n\n");
        const int tests = another ? 2 : 1;
        EXPECT_EQ(occurrences(session.output, "Ok, GO!!!"), tests) << '"' << answer << '"';
        EXPECT_EQ(occurrences(session.output, kSeparator), tests) << '"' << answer << '"';
        EXPECT_EQ(occurrences(session.records, kSeparator), tests) << '"' << answer << '"';
        // End of input would add a newline after the prompt, so this also shows that the run
        // stopped because of the reply.
        EXPECT_TRUE(session.output.ends_with(kGoAgain)) << '"' << answer << '"';
        EXPECT_EQ(session.status, 0);
    }
}

TEST(QuizDriverTest, AcceptsAnEmptyName) {
    // If the empty first line were skipped, 8 7/9 would be taken as the name and the first problem
    // would get the wrong reply.
    const Session session = runSession("\n8 7/9\n" + kTenReplies.substr(2) + "n\n");
    EXPECT_TRUE(session.output.starts_with(
        kBanners + testOpening("14:00:00") +
        " 1.   8  +  7/9 =   That is right, !  Now you have 1 out of 1\n\n"
        " 2.   7/10  +  2 =   "));
    EXPECT_NE(session.output.find(kSeparator + "Test results for :\n"), std::string::npos);
    EXPECT_TRUE(session.records.starts_with(kSeparator + "Test results for :\n"));
}

TEST(QuizDriverTest, NameIsShownAsTypedNeverAsAFormat) {
    // Used as a printf format, this name would come out changed or worse, since %n writes to
    // memory. The \\n is a backslash and an n, not a line break.
    const std::string name = "%s%n%d 100% \\n: O'Neil";
    const Session session = runSession(name + "\n8 7/9\n" + kTenReplies.substr(2) + "n\n");
    EXPECT_NE(session.output.find("That is right, " + name + "!  Now you have 1 out of 1\n"),
              std::string::npos);
    EXPECT_NE(session.output.find("Test results for " + name + ":\n"), std::string::npos);
    EXPECT_TRUE(session.records.starts_with(kSeparator + "Test results for " + name + ":\n"));
}

TEST(QuizDriverTest, EndOfInputEndsTheRunAtAnyPrompt) {
    struct Case {
        std::string input;
        std::string outputEnd;
    };
    // At each prompt the run closes the open line with a newline and still returns 0. In the third
    // case the empty lines are skipped, so the first problem is still waiting when the input ends.
    const Case cases[] = {
        {"", kBanners + "\n"},
        {"Cy\n", "\n 1.   8  +  7/9 =   \n"},
        {"Cy\n\n\n", "\n 1.   8  +  7/9 =   \n"},
        {"Cy\n" + kTenReplies, kGoAgain + "\n"},
    };
    for (const auto& [input, outputEnd] : cases) {
        const Session session = runSession(input);
        EXPECT_TRUE(session.output.ends_with(outputEnd)) << session.output;
        EXPECT_EQ(session.status, 0);
    }
}

TEST(QuizDriverTest, RecordsAppendOneRecordPerTestAcrossRuns) {
    TempDir dir;
    const std::string earlier = "kept as it was\n";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the drill opens it.
    std::ofstream(dir.path() / "records.txt", std::ios::binary) << earlier;

    // Three tests in one run, then a second run with one more.
    runSession(dir.path(),
               "Ada\n" + kFirstTestInput + "y\n" + kTenReplies + "y\n" + kTenReplies + "n\n",
               {kStart + 73, kStart + 80, kStart + 80, kStart + 90, kStart + 95});
    // The clock starts from kStart again, so this run repeats the first test exactly and must
    // append an identical record.
    const Session second = runSession(dir.path(), "Ada\n" + kFirstTestInput + "n\n", {kStart + 73});

    // Both readings for this test are kStart + 80, which covers an elapsed time of zero.
    const std::string record2 = kSeparator +
                                "Test results for Ada:\n"
                                "Ending time:    Mon Dec 14 14:01:20 2026\n"
                                "Starting time:  Mon Dec 14 14:01:20 2026\n"
                                "Elapsed time:   0 seconds.\n"
                                "10 problems, add/subtract mixed numbers\n"
                                "Problems are mixed numbers, lowest terms\n"
                                "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n";
    const std::string record3 = kSeparator +
                                "Test results for Ada:\n"
                                "Ending time:    Mon Dec 14 14:01:35 2026\n"
                                "Starting time:  Mon Dec 14 14:01:30 2026\n"
                                "Elapsed time:   5 seconds.\n"
                                "10 problems, add/subtract mixed numbers\n"
                                "Problems are mixed numbers, lowest terms\n"
                                "Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n";
    // Replies of 1 are right only where the answer is 1, which none of
    // tests two and three asks.
    const std::string noneRight =
        "Results: 0 right out of 10, grade 0% / F\n"
        "Time/performance rating: 0\n";
    EXPECT_EQ(second.records, earlier + kFirstTestRecord + record2 + noneRight + record3 +
                                  noneRight + kFirstTestRecord);
}

// A records file that cannot be opened or written leaves the dialogue as it
// would have been.
TEST(QuizDriverTest, ARecordsFileThatFailsChangesNothingOnScreen) {
    const std::string input = "Ada\n" + kFirstTestInput + "n\n";
    const std::string expected = kBanners + kFirstTestOutput + kGoAgain;

    TempDir blockedByDirectory;
    std::filesystem::create_directory(blockedByDirectory.path() / "records.txt");
    TempDir linkedToFullDevice;
    std::filesystem::create_symlink("/dev/full", linkedToFullDevice.path() / "records.txt");
    TempDir missingFolder;
    // The records path is in turn a directory, which cannot be opened for writing; a link to
    // /dev/full, which opens but refuses the data; and a file in a folder that does not exist.
    for (const auto& dir :
         {blockedByDirectory.path(), linkedToFullDevice.path(), missingFolder.path() / "gone"}) {
        const Session session = runSession(dir, input, {kStart + 73});
        EXPECT_EQ(session.output, expected) << dir;
        EXPECT_EQ(session.status, 0);
        EXPECT_EQ(session.records, "");
    }
}

}  // namespace
}  // namespace mixdrill
