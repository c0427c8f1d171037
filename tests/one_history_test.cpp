// One history, told the same everywhere: the drill's practice, the summary
// and a practice worksheet read a learner's answers in the order they were
// given, and count each skill's accuracy and level from the same answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "fake_clock.h"
#include "problem_entry.h"
#include "progress/progress_app.h"
#include "quiz/drill_app.h"
#include "quiz/review_planner.h"
#include "read_file.h"
#include "temp_dir.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

const std::string kFixtures = MIXDRILL_FIXTURES;

std::string progressOut(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runProgress(args, out, err, RunSurroundings{.utf8 = true}), 0) << err.str();
    return out.str();
}

// The levels of the learner's JSON summary, by skill: level and answers.
std::map<std::string, std::pair<std::string, int>> summaryLevels(const std::string& log) {
    const auto json = nlohmann::json::parse(progressOut({"--json", log}));
    std::map<std::string, std::pair<std::string, int>> levels;
    for (const auto& level : json["learners"][0]["levels"]) {
        levels[level["skill"]] = {level["level"], level["answers"]};
    }
    return levels;
}

// Ten answers to 3 1/4 - 1 3/4 in one test: right, or borrowing missed.
std::string borrowingTest(const std::string& start, std::uint64_t id, bool right) {
    std::string lines;
    for (int place = 1; place <= 10; ++place) {
        ProblemEntry entry =
            testing::entry("Ada", {13, 4}, '-', {7, 4}, right ? Verdict::kRight : Verdict::kWrong,
                           right ? "1 1/2" : "2 1/2");
        entry.testStart = start;
        entry.testId = id;
        entry.place = place;
        entry.number = place;
        entry.problem = "3 1/4  -  1 3/4";
        entry.answer = "1 1/2";
        if (!right) {
            entry.mistakes = {Mistake::kNoRegrouping};
        }
        lines += formatProblemEntry(entry);
    }
    return lines;
}

// "Today: ..." as a dialogue or a worksheet says it.
std::string todayIn(const std::string& text) {
    const std::size_t today = text.find("Today: ");
    return today == std::string::npos ? "" : text.substr(today, text.find('\n', today) - today);
}

// A log with the newer test first: the older test's ten misses of borrowing
// are followed, in time, by ten right answers, so borrowing is mastered in
// the drill's practice, in the summary and on a worksheet alike.
TEST(OneHistoryTest, ANewerFirstLogGivesTheSameLevelsEverywhere) {
    const testing::TempDir dir;
    const testing::ZoneGuard zone("UTC");
    const std::string log = (dir.path() / "problems.jsonl").string();
    std::ofstream(log) << borrowingTest("2026-12-08T14:00:00+00:00", 2, true)
                       << borrowingTest("2026-12-07T14:00:00+00:00", 1, false);

    const auto summary = summaryLevels(log);
    EXPECT_EQ(summary.at("borrowing"), (std::pair<std::string, int>{"mastered", 20}));
    const ReviewQueue drill = problemsToReview(log, "Ada");
    for (const Skill skill : kAllSkills) {
        const SkillLevel level = drill.mastery.levelOf(skill);
        const auto shown = summary.at(std::string(wordOf(skill)));
        EXPECT_EQ(std::string(levelWord(level.level)), shown.first) << wordOf(skill);
        EXPECT_EQ(level.answers, shown.second) << wordOf(skill);
    }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream sheetErr;
    testing::FakeClock clock({testing::kSessionStart});
    ASSERT_EQ(runDrill({"--worksheet", "8", "--practice", "--learner", "Ada", "--log", log,
                        "--seed", "3"},
                       in, out, sheetErr, clock),
              0)
        << sheetErr.str();
    // The drill's own practice, after the sheet: it adds a test to the log.
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = log;
    config.practice = true;
    config.settings.seed = 3;
    std::ostringstream err;
    Messages messages("mixdrill", err);
    config.messages = &messages;
    std::string input = "Ada\n";
    for (int i = 0; i < 10; ++i) {
        input += "1\n";
    }
    input += "n\n";
    const std::string practised = todayIn(testing::runDialogue(config, input).output);
    EXPECT_TRUE(practised.starts_with("Today: ")) << practised;
    EXPECT_EQ(practised.find("borrowing"), std::string::npos) << practised;

    EXPECT_EQ(todayIn(out.str()).substr(0, practised.size()), practised);
}

// The tops-and-bottoms pupil's log with a hint after every miss, each put
// right on the second try.
std::string withHintAfterEveryMiss(const std::string& log) {
    std::ifstream in(log);
    std::string hinted;
    for (std::string line; std::getline(in, line);) {
        hinted += line + '\n';
        if (line.find("\"verdict\":\"wrong\"") == std::string::npos) {
            continue;
        }
        const auto replaced = [&line](std::string_view from, std::string_view to) {
            const std::size_t at = line.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            line.replace(at, from.size(), to);
        };
        const std::size_t place = line.find("\"place\":") + 8;
        line.insert(place, "10");  // a place of its own, after the test's
        replaced("\"verdict\":\"wrong\"", "\"verdict\":\"right\"");
        replaced("\"second_try\":false", "\"second_try\":true");
        line.replace(line.find("\"mistakes\":[") + 12,
                     line.find(']', line.find("\"mistakes\":[")) - line.find("\"mistakes\":[") - 12,
                     "");
        hinted += line + '\n';
    }
    return hinted;
}

// The hints are charged by the same rule as the accuracy: with a hint after
// every miss, each skill's hints are its misses, and no hint is charged to a
// skill whose answers were all right.
TEST(OneHistoryTest, AHintCountsForTheSkillsItsFirstAnswerMissed) {
    const testing::TempDir dir;
    const std::string log = (dir.path() / "hinted.jsonl").string();
    std::ofstream(log) << withHintAfterEveryMiss(kFixtures + "/tops-and-bottoms.problems.jsonl");
    const auto json = nlohmann::json::parse(progressOut({"--json", log}));
    ASSERT_EQ(json["learners"].size(), 1U);
    const auto& learner = json["learners"][0];
    std::map<std::string, int> missed;
    for (const auto& skill : learner["skills"]) {
        if (skill["answers"] != skill["right"]) {
            missed[skill["skill"].get<std::string>()] =
                skill["answers"].get<int>() - skill["right"].get<int>();
        }
    }
    std::map<std::string, int> hinted;
    for (const auto& skill : learner["hints"]["skills"]) {
        hinted[skill["skill"].get<std::string>()] = skill["given"].get<int>();
        EXPECT_EQ(skill["put_right"], skill["given"]) << skill["skill"];
    }
    EXPECT_FALSE(missed.empty());
    EXPECT_EQ(hinted, missed);
    // Every miss had its hint.
    const std::string hintedLog = testing::readFile(log);
    const auto lines = std::count(hintedLog.begin(), hintedLog.end(), '\n');
    EXPECT_EQ(learner["hints"]["given"].get<int>(), lines - learner["answers"].get<int>());
}

// A pupil whose only mistake is adding tops and bottoms: every skill with
// answers counted in the accuracy table has a level over the same answers,
// and every skill with a level counted is in the table.
TEST(OneHistoryTest, EverySkillCountedHasALevelOverTheSameAnswers) {
    const auto json = nlohmann::json::parse(
        progressOut({"--json", kFixtures + "/tops-and-bottoms.problems.jsonl"}));
    ASSERT_FALSE(json["learners"].empty());
    for (const auto& learner : json["learners"]) {
        std::map<std::string, int> counted;
        for (const auto& skill : learner["skills"]) {
            counted[skill["skill"]] = skill["answers"];
        }
        for (const auto& level : learner["levels"]) {
            const std::string skill = level["skill"];
            const int answers = counted.contains(skill) ? counted.at(skill) : 0;
            EXPECT_EQ(level["answers"], answers) << learner["name"] << ": " << skill;
            EXPECT_EQ(level["level"] == "not started", answers == 0)
                << learner["name"] << ": " << skill;
        }
        // Every answer the mistakes call not in lowest terms is a miss of
        // writing answers in lowest terms.
        int notLowest = 0;
        for (const auto& mistake : learner["mistakes"]) {
            notLowest +=
                mistake["mistake"] == "not in lowest terms" ? mistake["count"].get<int>() : 0;
        }
        for (const auto& skill : learner["skills"]) {
            if (skill["skill"] == "writing answers in lowest terms") {
                EXPECT_GE(skill["answers"].get<int>() - skill["right"].get<int>(), notLowest);
            }
        }
        EXPECT_GT(notLowest, 0);
    }
}

// Under --range 7-7 every problem is 1 + 1 or 1 - 1: what practice leaves
// out as never given is never said to move.
TEST(OneHistoryTest, PracticeSaysNothingOfASkillItLeftOut) {
    const testing::TempDir dir;
    const testing::ZoneGuard zone("UTC");
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "a.jsonl";
    config.practice = true;
    config.settings.seed = 1;
    config.settings.low = 7;
    config.settings.high = 7;
    std::ostringstream err;
    Messages messages("mixdrill", err);
    config.messages = &messages;
    std::string input = "Tess\n";
    for (int i = 0; i < 10; ++i) {
        input += "2\n";
    }
    input += "n\n";
    const std::string output = testing::runDialogue(config, input).output;
    const std::size_t said = output.find("Left out of practice: ");
    ASSERT_NE(said, std::string::npos) << output;
    std::istringstream leftOut(
        output.substr(said + 22, output.find(" (these settings", said) - said - 22));
    std::string skill;
    int named = 0;
    while (std::getline(leftOut, skill, ',')) {
        skill.erase(0, skill.find_first_not_of(' '));
        ++named;
        EXPECT_EQ(output.find("\n" + skill + ": "), std::string::npos) << skill << "\n" << output;
    }
    EXPECT_GE(named, 1);
}

}  // namespace
}  // namespace mixdrill
