// `mixdrill --levels`: a learner's own levels, in words a ten-year-old reads.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "fake_clock.h"
#include "problem_entry.h"
#include "quiz/drill_app.h"
#include "quiz/levels_text.h"
#include "records/local_time.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

// 2026-12-14, the tests' sessions' day.
const std::int64_t kToday = localTimeAt(testing::kSessionStart).daysSinceEpoch();

// Builds one skill's level for the table of cases. Left at their defaults, `stuck` is false and
// `due` is empty, which stands for a skill with no check day set.
SkillLevel levelOf(Level level, int answers, bool stuck = false,
                   std::optional<std::int64_t> due = std::nullopt) {
    SkillLevel made;
    made.level = level;
    made.answers = answers;
    made.stuck = stuck;
    made.dueDay = due;
    return made;
}

// The longest line of a text, in bytes (the English is ASCII).
std::size_t widest(const std::string& text) {
    std::istringstream lines(text);
    std::size_t most = 0;
    // `getline` drops the line end, so a line of 80 characters counts as 80, not 81. A text
    // without lines gives 0.
    for (std::string line; std::getline(lines, line);) {
        most = std::max(most, line.size());
    }
    return most;
}

// Puts one `SkillLevel` at a time under borrowing and looks for its exact wording in the whole
// text, line breaks included, so both the words and the wrapping at 80 columns are pinned.
TEST(LevelsTextTest, SaysEachLevelAndWhenAMasteredSkillComesBack) {
    struct Case {
        SkillLevel level;
        std::string said;
    };
    // The due day is read relative to `kToday`: one day on is "tomorrow", three days on is "in 3
    // days", and two days back is "now"; with no due day the sentence about a check is left out.
    // Longer entries go on under a four-space indent. In the kept case due in 7 days, the first
    // line ends at "back" with 78 characters, as " in" would take it to 81.
    const std::vector<Case> cases = {
        {levelOf(Level::kNotStarted, 0), "  borrowing: not started yet.\n"},
        {levelOf(Level::kPractising, 3), "  borrowing: practising. Keep going!\n"},
        {levelOf(Level::kFamiliar, 12), "  borrowing: familiar. You are nearly there!\n"},
        {levelOf(Level::kMastered, 12), "  borrowing: mastered. Well done!\n"},
        {levelOf(Level::kMastered, 12, false, kToday + 1),
         "  borrowing: mastered. Well done! It comes back tomorrow for a check.\n"},
        {levelOf(Level::kMastered, 12, false, kToday + 3),
         "  borrowing: mastered. Well done! It comes back in 3 days for a check.\n"},
        // A check missed on its day is due still.
        {levelOf(Level::kMastered, 12, false, kToday - 2),
         "  borrowing: mastered. Well done! It is back for a check now.\n"},
        {levelOf(Level::kKept, 20),
         "  borrowing: kept. You still knew it days later, so it is "
         "yours!\n"},
        {levelOf(Level::kKept, 20, false, kToday + 7),
         "  borrowing: kept. You still knew it days later, so it is yours! It comes back\n"
         "    in 7 days for a check.\n"},
        {levelOf(Level::kPractising, 16, true),
         "  borrowing: practising. This one is hard for you just now, and that is all\n"
         "    right. Next time you practise, the drill shows you one worked out step by\n"
         "    step before the next one of these: read each step, then try your own. You\n"
         "    can ask your teacher to do one with you too.\n"},
    };
    for (const Case& one : cases) {
        SkillLevels levels{};
        // One answer in another skill keeps the text on the list of levels. Without it the first
        // case, borrowing with 0 answers, would leave no answers at all, and the reply would be
        // the one that tells the learner to do a test.
        levels.at(static_cast<std::size_t>(Skill::kCarrying)) = levelOf(Level::kPractising, 1);
        levels.at(static_cast<std::size_t>(Skill::kBorrowing)) = one.level;
        const std::string text = levelsText("Ada", levels, kToday, 80);
        const std::string header = "Ada, here is how you are doing with each kind of problem:\n\n";
        ASSERT_TRUE(text.starts_with(header)) << text;
        EXPECT_NE(text.find("\n" + one.said), std::string::npos) << text;
        // A skill the case never touched still gets its own line, so the list covers more than
        // what has been practised.
        EXPECT_NE(text.find("\n  same bottom numbers: not started yet.\n"), std::string::npos);
        EXPECT_LE(widest(text), 80U) << text;
    }
}

TEST(LevelsTextTest, ALearnerWithoutAnswersIsToldHowToStart) {
    EXPECT_EQ(levelsText("Ben", SkillLevels{}, kToday, 80),
              "Ben, there are no answers of yours in this log yet. Do a test, then look again!\n");
    // At 40 columns the first line stops after "in", at 37 characters, because " this" would make
    // it 42.
    EXPECT_EQ(levelsText("Ben", SkillLevels{}, kToday, 40),
              "Ben, there are no answers of yours in\nthis log yet. Do a test, then look\n"
              "again!\n");
}

struct DrillRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the whole program in this process, with strings for its input and both outputs. Empty
// `input` means the input has ended before any question is answered.
DrillRun drill(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // The clock starts at the moment `kToday` is taken from, so the day does not depend on when
    // the tests are run.
    testing::FakeClock clock({testing::kSessionStart});
    const int status = runDrill(args, in, out, err, clock, {});
    return {status, out.str(), err.str()};
}

// A log of two learners' first answers: Ada's to problems of one kind.
std::string writeLog(const testing::TempDir& dir) {
    const std::string path = (dir.path() / "answers.jsonl").string();
    // The stream is closed when the function returns, which writes out what it still holds before
    // a caller has the path to read.
    std::ofstream log(path);
    for (int place = 1; place <= 4; ++place) {
        ProblemEntry ada = testing::entry("Ada", {3, 4}, '+', {1, 4}, Verdict::kRight, "1");
        ada.place = place;
        log << formatProblemEntry(ada);
    }
    // Ben's problem is 3 1/2 - 2/3, or 3 3/6 - 4/6, which has to borrow, while Ada's log has no
    // such problem. Her borrowing is expected to stay "not started" although the log holds his
    // line.
    log << formatProblemEntry(testing::entry("Ben", {7, 2}, '-', {2, 3}, Verdict::kWrong));
    return path;
}

TEST(DrillLevelsTest, ShowsTheLevelsOfTheLearnerNamedOrAsked) {
    const testing::TempDir dir;
    const std::string log = writeLog(dir);
    const DrillRun named = drill({"--levels", "--log", log, "--learner", "Ada"});
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.err, "");
    // Only the skills of Ada's problems have started.
    EXPECT_TRUE(
        named.out.starts_with("Ada, here is how you are doing with each kind of problem:\n\n"
                              "  same bottom numbers: "))
        << named.out;
    EXPECT_NE(named.out.find("\n  borrowing: not started yet.\n"), std::string::npos);
    // Ada's four answers are all to 3/4 + 1/4, where the bottom numbers match, so this skill must
    // have moved on from "not started".
    EXPECT_EQ(named.out.find("same bottom numbers: not started"), std::string::npos);
    EXPECT_LE(widest(named.out), 80U);

    // Asked as the dialogue asks it, the name is found as review finds it.
    const DrillRun asked = drill({"--lev", "--log", log}, "ada\n");
    EXPECT_EQ(asked.status, 0);
    // The input is not echoed, so the "ada" after the question is the start of the reply, spelled
    // as typed. `substr(3)` takes "Ada" off the earlier output, and the rest must match it
    // exactly.
    EXPECT_EQ(asked.out, "What is your name? ada" + named.out.substr(3));
    const DrillRun ended = drill({"--levels", "--log", log}, "");
    // Input that ends at the question only closes the line: no levels are shown, and the status is
    // still 0.
    EXPECT_EQ(ended.out, "What is your name? \n");
    EXPECT_EQ(ended.status, 0);
    // A name longer than a line is cut to fit.
    const std::string longName(100, 'x');
    const DrillRun cut = drill({"--levels", "--log", log, "--learner", longName});
    // 37 letters and "..." make 40 characters for the name, which leaves room for words on the
    // same 80-column line.
    EXPECT_TRUE(cut.out.starts_with(std::string(37, 'x') + "..., there are no answers")) << cut.out;
    EXPECT_LE(widest(cut.out), 80U);
    EXPECT_EQ(drill({"--levels", "--log", log, "--learner", "Cy"}).out,
              "Cy, there are no answers of yours in this log yet. Do a test, then look again!\n");
}

TEST(DrillLevelsTest, RefusesWhatItCannotDo) {
    const testing::TempDir dir;
    const std::string log = writeLog(dir);
    const std::string usage = "Try 'mixdrill --help' for more information.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Mistakes in the options give status 2 and a pointer to the help. A log that cannot be read,
    // here a directory, gives status 1 and the reason alone.
    const std::vector<Case> cases = {
        {{"--levels"}, 2, "mixdrill: --levels needs --log FILE\n" + usage},
        {{"--levels", "--learner", "Ada"}, 2, "mixdrill: --levels needs --log FILE\n" + usage},
        {{"--levels=yes", "--log", log}, 2, "mixdrill: unknown option '--levels=yes'\n" + usage},
        {{"--levels", "--log", log, "--worksheet", "3"},
         2,
         "mixdrill: --levels and --worksheet cannot go together\n" + usage},
        {{"--levels", "--log", log, "--class", log},
         2,
         "mixdrill: --class is for --worksheet N --practice\n" + usage},
        {{"--levels", "--log", dir.path().string(), "--learner", "Ada"},
         1,
         "mixdrill: " + dir.path().string() +
             ": cannot read earlier answers: not a regular file\n"},
    };
    for (const auto& [args, status, err] : cases) {
        const DrillRun run = drill(args);
        EXPECT_EQ(run.status, status) << args.front();
        EXPECT_EQ(run.err, err);
        // Nothing may reach the output on a refusal, not even the question for a name, so the
        // options must be refused before the dialogue starts.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace mixdrill
