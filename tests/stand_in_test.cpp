// Whole sessions with review and a log: a problem standing in for a miss is
// never one whose answer the learner was shown, nor one already standing in
// within the test, while others of its kind are left.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "problem_entry.h"
#include "quiz/quiz_driver.h"
#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;

// A field of a log line, as written between its quotes (or up to the next
// comma for a bare value).
std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    if (line[start] == '"') {
        return line.substr(start + 1, line.find('"', start + 1) - start - 1);
    }
    return line.substr(start, line.find_first_of(",}", start) - start);
}

// The stand-ins in the log that repeat a problem already shown, or one
// already standing in within the same test, each as "test_id place problem".
std::vector<std::string> repeatedStandIns(const std::string& log) {
    std::set<std::string> shown;
    std::set<std::string> standingIn;  // test and problem
    std::vector<std::string> repeated;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string problem = field(line, "problem");
        const std::string test = field(line, "test_id");
        if (line.find("\"for_miss\":{") != std::string::npos &&
            (shown.contains(problem) || !standingIn.insert(test + " " + problem).second)) {
            repeated.push_back(test + " " + field(line, "place") + " " + problem);
        }
        if (field(line, "verdict") != "right") {
            shown.insert(problem);
        }
    }
    return repeated;
}

DrillConfig reviewConfig(const TempDir& dir) {
    DrillConfig config;
    config.settings.seed = 7;
    config.settings.operations = Operations::kSubtractOnly;
    config.review = true;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "problems.jsonl";
    return config;
}

// Replies that miss every problem and then go again, until input ends: a
// "y" is no number, so its answer is shown, and it says yes to another test.
std::string allWrong(int replies) {
    std::string input = "Ada\n";
    for (int reply = 0; reply < replies; ++reply) {
        input += "y\n";
    }
    return input;
}

// Three runs on one log: the third one's start-of-test stand-ins, all chosen
// before any is answered, stand for misses of one kind (45 problems).
TEST(StandInTest, StartOfTestStandInsNeverRepeatEachOther) {
    TempDir dir;
    const DrillConfig config = reviewConfig(dir);
    const std::vector<std::string> runs = {
        "9\n9\n4/5\n9\n-53/72\n-3/10\n9\n11/15\n-5/6\n-4\n-1 1/20\n1 1/21\n9\n9\n9\n9\n-4/5\n9\n",
        "-1 1/20\n1 1/21\n-2/3\n9\n-53/72\n-3/10\n9\n11/15\n-5/6\n-4\n-2 3/4\n9\n",
        "9\n-3 1/2\n9\n9\n-53/72\n-3/10\n9\n11/15\n-5/6\n-4\n9\n-3\n9\n9\n-4\n9\n9\n9\n9\n"};
    for (const std::string& replies : runs) {
        const testing::Dialogue session = testing::runDialogue(config, "Ada\n" + replies + "n\n");
        ASSERT_EQ(session.status, 0) << session.errors;
    }
    const std::string log = readFile(*config.problemLog);
    ASSERT_GT(std::count(log.begin(), log.end(), '\n'), 40) << log;
    EXPECT_EQ(repeatedStandIns(log), std::vector<std::string>{}) << log;
}

// Practice plans its stand-ins up front too, and review rounds follow;
// across runs the log says what was shown. Review rounds asked a problem
// just shown again ("1/2  -  4 1/2", "4 1/2  -  1/2": kinds whose answers
// are few whole numbers) when every other one drawn had an answer already
// shown for the miss.
TEST(StandInTest, PracticeAcrossRunsNeverRepeatsAShownProblem) {
    TempDir dir;
    DrillConfig config = reviewConfig(dir);
    config.practice = true;
    for (int run = 0; run < 3; ++run) {
        const testing::Dialogue session = testing::runDialogue(config, allWrong(60));
        ASSERT_EQ(session.status, 0) << session.errors;
    }
    const std::string log = readFile(*config.problemLog);
    EXPECT_EQ(repeatedStandIns(log), std::vector<std::string>{}) << log;
}

// A problem of the test that stands in for an earlier miss says so in one
// line just before it, once; review's, under their own heading, and every
// other problem, do not.
TEST(StandInTest, AProblemStandingInForAnEarlierMissSaysSo) {
    TempDir dir;
    DrillConfig config = reviewConfig(dir);
    const std::string line = "Like one you missed before, with new numbers:\n";
    for (const bool practice : {false, true}) {
        SCOPED_TRACE(practice ? "practice" : "review");
        config.practice = practice;
        std::filesystem::remove(*config.problemLog);
        // Every reply 0, until one says no to another test.
        std::string replies;
        for (int reply = 0; reply < 45; ++reply) {
            replies += "0\n";
        }
        const testing::Dialogue first = testing::runDialogue(config, "Ada\n" + replies);
        ASSERT_EQ(first.status, 0) << first.errors;
        const std::string before = readFile(*config.problemLog);
        const testing::Dialogue second = testing::runDialogue(config, "Ada\n" + replies);
        ASSERT_EQ(second.status, 0) << second.errors;
        // The second run's first replies to test problems that stand for a
        // miss, by the log.
        std::istringstream lines(readFile(*config.problemLog).substr(before.size()));
        std::ptrdiff_t standIns = 0;
        for (std::string entry; std::getline(lines, entry);) {
            standIns += entry.find("\"for_miss\":{") != std::string::npos &&
                                field(entry, "review") != "true" &&
                                field(entry, "second_try") != "true"
                            ? 1
                            : 0;
        }
        EXPECT_GT(standIns, 0);
        const std::string& output = second.output;
        std::ptrdiff_t said = 0;
        for (std::size_t at = output.find(line); at != std::string::npos;
             at = output.find(line, at + 1)) {
            ++said;
            const std::string next = output.substr(at + line.size(), 6);
            EXPECT_TRUE(next.size() == 6 && next.substr(2) == ".   ") << next;
        }
        EXPECT_EQ(said, standIns) << output;
        EXPECT_EQ(first.output.find(line), std::string::npos);
    }
}

// A miss on a line a newer drill wrote comes back all the same, and the
// drill says once that it read the log for what it knows.
TEST(StandInTest, AMissANewerVersionLoggedComesBack) {
    TempDir dir;
    const DrillConfig config = reviewConfig(dir);
    std::string line =
        formatProblemEntry(testing::entry("Ada", {7, 2}, '-', {2, 3}, Verdict::kWrong, "3 1/6"));
    line.replace(line.find(R"("format":5)"), 10, R"("format":7)");
    line.insert(line.find(R"(,"seconds")"), R"(,"steps_seen":["borrow"])");
    std::ofstream(*config.problemLog) << line << line;
    const testing::Dialogue session = testing::runDialogue(config, "Ada\n");
    EXPECT_EQ(session.errors, "mixdrill: " + config.problemLog->string() +
                                  ": lines written by a newer version of mixdrill, the first at "
                                  "line 1; reading what this version knows\n");
    EXPECT_NE(session.output.find("Like one you missed before, with new numbers:\n 1.   "),
              std::string::npos)
        << session.output;
}

}  // namespace
}  // namespace mixdrill
