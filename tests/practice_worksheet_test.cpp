// Practice on paper: --worksheet N --practice for a learner or a class of
// the fixture fortnight (Cara leaves right values in the wrong form; the
// class list names Hana, who never started, and leaves out Gus).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "fake_clock.h"
#include "quiz/drill_app.h"
#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

const std::string kFixtures = MIXDRILL_FIXTURES;
const std::string kProblems = kFixtures + "/class_fortnight_problems.jsonl";
const std::string kList = kFixtures + "/class_fortnight_list.txt";

struct DrillRun {
    int status;
    std::string out;
    std::string err;
};

DrillRun drill(const std::vector<std::string>& args, const std::vector<ConfigFile>& files = {}) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    testing::FakeClock clock({testing::kSessionStart});
    const int status = runDrill(args, in, out, err, clock, files);
    return {status, out.str(), err.str()};
}

std::vector<std::string> sheetFor(const std::string& who, const std::string& name,
                                  const std::string& log) {
    return {"--worksheet", "8", "--practice", who, name, "--log", log, "--seed", "4"};
}

// A sheet from what it practises on, without whom it is for.
std::string fromToday(const std::string& sheet) {
    return sheet.substr(std::min(sheet.size(), sheet.find(". Today: ")));
}

// The third line of a sheet: whom and what it practises.
std::string aboutLine(const std::string& sheet) {
    std::istringstream lines(sheet);
    std::string line;
    for (int i = 0; i < 3; ++i) {
        std::getline(lines, line);
    }
    return line;
}

TEST(PracticeWorksheetTest, IsDrawnTowardTheLearnersWeakSkills) {
    const DrillRun cara = drill(sheetFor("--learner", "Cara", kProblems));
    EXPECT_EQ(cara.status, 0) << cara.err;
    EXPECT_EQ(cara.err, "");
    // Cara's weakest skills by far are the form of her answers: whole
    // numbers written as fractions, and answers not in lowest terms.
    EXPECT_TRUE(
        aboutLine(cara.out).starts_with("Practice for Cara. Today: answers that are whole "
                                        "numbers (practising), lowest terms (practising)"))
        << cara.out;
    // Laid out as every worksheet is: the key after the one form feed.
    EXPECT_EQ(cara.out.find("Name: ____"), cara.out.find("\n\nName: ") + 2);
    EXPECT_NE(cara.out.find("\fAnswer key: 8 problems"), std::string::npos);

    // The same whatever the name's case and blanks, and whether the log is
    // named or the folder holding it, as the summariser reads one.
    const testing::TempDir dir;
    std::filesystem::copy_file(kProblems, dir.path() / "cara.jsonl");
    for (const auto& args : {sheetFor("--learner", "  CARA ", kProblems),
                             sheetFor("--learner", "Cara", dir.path().string())}) {
        const DrillRun again = drill(args);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(fromToday(again.out), fromToday(cara.out));
    }

    // Another learner's needs give another sheet.
    const DrillRun gus = drill(sheetFor("--learner", "Gus", kProblems));
    EXPECT_NE(aboutLine(gus.out), aboutLine(cara.out));
}

TEST(PracticeWorksheetTest, ForAClassTakesTheAnswersOfEveryoneOnItsList) {
    const DrillRun sheet = drill(sheetFor("--class", kList, kProblems));
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_TRUE(
        aboutLine(sheet.out).starts_with("Practice for the class of " + kList + ". Today: "))
        << sheet.out;
    // Hana, who never started, adds nothing and breaks nothing; Gus, not on
    // the list, does not count: a list of the others gives the same sheet,
    // and one with him another.
    const testing::TempDir dir;
    const auto others = dir.path() / "others.txt";
    std::ofstream(others) << "Cara\nEmma\nFinn\n";
    EXPECT_EQ(fromToday(drill(sheetFor("--class", others.string(), kProblems)).out),
              fromToday(sheet.out));
    const auto withGus = dir.path() / "with-gus.txt";
    std::ofstream(withGus) << "Cara\nEmma\nFinn\nGus\n";
    EXPECT_NE(fromToday(drill(sheetFor("--class", withGus.string(), kProblems)).out),
              fromToday(sheet.out));
}

// The class's skill, set in a configuration file, that these settings
// cannot give is said once, and the sheet is drawn all the same.
TEST(PracticeWorksheetTest, SaysOnceWhenTheSettingsCannotGiveAClassSkill) {
    const testing::TempDir dir;
    const auto config = dir.path() / "class.conf";
    std::ofstream(config) << "practice-skills = carrying, borrowing\nsubtract-only\n";
    const DrillRun sheet = drill(sheetFor("--class", kList, kProblems), {{config.string(), true}});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_EQ(sheet.err,
              "mixdrill: Left out of practice: carrying (these settings never give it)\n");
    EXPECT_TRUE(aboutLine(sheet.out).starts_with("Practice for the class of " + kList +
                                                 ". Today: borrowing ("))
        << sheet.out;
    EXPECT_EQ(sheet.out.find("  +  "), std::string::npos) << "subtractions only";
}

// A folder's file that is not read (a pupil's file of holes, one past the
// limit, one the teacher may not read) is said and left out, as the
// summariser leaves it out: the sheet is drawn from the rest, so that one
// pupil cannot take the class's sheet away; the status says a log was not
// read in full.
TEST(PracticeWorksheetTest, LeavesOutAFolderFileItCannotReadAndDrawsFromTheRest) {
    const testing::TempDir dir;
    const auto folder = dir.path() / "class";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(kProblems, folder / "fortnight.problems.jsonl");
    const DrillRun whole = drill(sheetFor("--class", kList, folder.string()));
    ASSERT_EQ(whole.status, 0) << whole.err;

    const auto holes = folder / "mallory.problems.jsonl";
    std::ofstream(holes).close();
    std::filesystem::resize_file(holes, std::uintmax_t{1} << 40);
    const DrillRun sheet = drill(sheetFor("--class", kList, folder.string()));
    EXPECT_EQ(sheet.status, 1);
    EXPECT_EQ(sheet.err, "mixdrill: " + holes.string() +
                             ": not read: its size (1099511627776 bytes) is mostly holes, only 0 "
                             "bytes are on disk\n");
    EXPECT_EQ(sheet.out, whole.out);
}

TEST(PracticeWorksheetTest, RefusesWhatItCannotDo) {
    const testing::TempDir dir;
    const std::string missing = (dir.path() / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string usage = "Try 'mixdrill --help' for more information.\n";
    const std::vector<Case> cases = {
        {{"--worksheet", "3", "--learner", "Cara"},
         2,
         "mixdrill: --learner and --class are for --worksheet N --practice\n" + usage},
        {{"--worksheet", "3", "--practice", "--log", kProblems},
         2,
         "mixdrill: --worksheet N --practice needs --learner NAME or --class LIST\n" + usage},
        {{"--worksheet", "3", "--practice", "--log", kProblems, "--learner", "A", "--class", kList},
         2,
         "mixdrill: --learner and --class cannot go together\n" + usage},
        {sheetFor("--class", missing, kProblems), 1,
         "mixdrill: " + missing + ": No such file or directory\n"},
        {sheetFor("--learner", "Hana", kProblems), 0,
         "mixdrill: " + kProblems +
             ": no answers of theirs; the worksheet starts every skill "
             "afresh\n"},
    };
    for (const auto& [args, status, err] : cases) {
        const DrillRun run = drill(args);
        EXPECT_EQ(run.status, status) << args.back();
        EXPECT_EQ(run.err, err);
    }
}

}  // namespace
}  // namespace mixdrill
