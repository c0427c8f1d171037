// Whole practice dialogues over days on the drill's clock: a skill mastered
// comes back for its check, and a learner stuck on a skill is shown one
// worked out.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/format_text.h"
#include "console/messages.h"
#include "dialogue.h"
#include "fake_clock.h"
#include "problem_entry.h"
#include "quiz/quiz_driver.h"
#include "quiz/review_planner.h"
#include "records/local_time.h"
#include "replying_input.h"
#include "temp_dir.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

constexpr std::time_t kDay = std::time_t{24} * 60 * 60;

// One test as the learner met it: its "Today:" line and its problems.
struct TestMet {
    std::string today;
    std::vector<Problem> asked;
};

// A run of the drill under practice at `at` on the log of `config`: Ada
// plays `tests` tests, replying to each problem with `reply` (given the test
// it is in, from 0), and says yes to another test until then.
struct Session {
    std::string dialogue;
    std::string errors;
    std::vector<TestMet> tests;
};
Session play(const DrillConfig& config, std::time_t at, int tests,
             const std::function<std::string(const Problem&, std::size_t test)>& reply) {
    Session run;
    int lastNumber = 0;
    std::ostringstream out;
    testing::ReplyingInput input(out, [&](const std::string& soFar) -> std::optional<std::string> {
        if (soFar.ends_with("What is your name? ")) {
            return "Ada";
        }
        if (soFar.ends_with("(y or n) ")) {
            return static_cast<int>(run.tests.size()) < tests ? "y" : "n";
        }
        const auto prompt = testing::promptIn(soFar.substr(soFar.rfind('\n') + 1));
        if (!prompt) {
            return std::nullopt;
        }
        const Problem shown = problemOf(prompt->first, prompt->sign, prompt->second);
        // A problem asked again (its second try) keeps its number.
        if (prompt->number != lastNumber) {
            if (prompt->number == 1) {
                run.tests.emplace_back();
                const std::string head = soFar.substr(soFar.rfind("Starting time:"));
                if (const std::size_t today = head.find("\nToday: "); today != std::string::npos) {
                    run.tests.back().today =
                        head.substr(today + 1, head.find("\n\n", today) - today);
                }
            }
            run.tests.back().asked.push_back(shown);
            lastNumber = prompt->number;
        }
        return reply(shown, run.tests.size() - 1);
    });
    std::istream in(&input);
    std::ostringstream err;
    Messages messages("mixdrill", err);
    DrillConfig withMessages = config;
    withMessages.messages = &messages;
    testing::FakeClock clock({at});
    QuizDriver driver(in, out, clock, withMessages);
    EXPECT_EQ(driver.run(), 0);
    run.dialogue = out.str();
    run.errors = err.str();
    return run;
}

bool borrows(const Problem& problem) {
    return skillsOf(problem).has(Skill::kBorrowing);
}

std::size_t borrowingIn(const TestMet& test) {
    return static_cast<std::size_t>(std::count_if(test.asked.begin(), test.asked.end(), borrows));
}

SkillLevel borrowingLevel(const DrillConfig& config) {
    return problemsToReview(*config.problemLog, "Ada").mastery.levelOf(Skill::kBorrowing);
}

DrillConfig practiceConfig(const testing::TempDir& dir, std::uint32_t seed) {
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "problems.jsonl";
    config.practice = true;
    config.settings.seed = seed;
    config.settings.operations = Operations::kSubtractOnly;
    return config;
}

// Day 1: every answer right, borrowing reaches mastered, with its check due
// on a later day. Day 4: the check is missed, and borrowing is back in
// practice, not kept.
TEST(StatesDialogueTest, AMasteredSkillMissedOnItsCheckComesBackIntoPractice) {
    const testing::TempDir dir;
    const testing::ZoneGuard zone("UTC");
    const std::time_t dayOne = testing::kSessionStart;
    const std::int64_t firstDay = localTimeAt(dayOne).daysSinceEpoch();
    DrillConfig config = practiceConfig(dir, 31);

    const Session first = play(config, dayOne, 6, [](const Problem& problem, std::size_t) {
        return std::string(answerText(problem));
    });
    EXPECT_EQ(first.errors, "");
    const SkillLevel mastered = borrowingLevel(config);
    ASSERT_EQ(mastered.level, Level::kMastered) << first.dialogue;
    ASSERT_TRUE(mastered.dueDay.has_value());
    EXPECT_GT(*mastered.dueDay, firstDay);
    // (The first test changes many skills at once: borrowing's own line may
    // be among the "more skills changed" the report sums up.)

    // Day 4: the first test brings borrowing back for its check, which the
    // learner misses; the next test practises it again.
    config.settings.seed = 32;
    const Session fourth =
        play(config, dayOne + 3 * kDay, 2, [](const Problem& problem, std::size_t test) {
            return test == 0 && borrows(problem) ? testing::withoutBorrowing(problem)
                                                 : std::string(answerText(problem));
        });
    EXPECT_EQ(fourth.errors, "");
    ASSERT_EQ(fourth.tests.size(), 2U) << fourth.dialogue;
    EXPECT_GE(borrowingIn(fourth.tests[0]), 1U) << fourth.dialogue;
    EXPECT_NE(fourth.tests[1].today.find("borrowing ("), std::string::npos)
        << fourth.tests[1].today;
    EXPECT_GE(borrowingIn(fourth.tests[1]), 1U) << fourth.dialogue;
    EXPECT_NE(borrowingLevel(config).level, Level::kKept);
}

// Sixteen misses of borrowing on day 1 make Ada stuck on it: on day 2 the
// drill shows one worked out before her first problem that borrows (another
// problem of its kind), and the hint there goes a step further.
TEST(StatesDialogueTest, AStuckLearnerSeesAWorkedExampleAndADeeperHint) {
    const testing::TempDir dir;
    const testing::ZoneGuard zone("UTC");
    DrillConfig config = practiceConfig(dir, 41);
    config.hints = true;
    {
        std::ofstream log(*config.problemLog);
        for (int place = 1; place <= 16; ++place) {
            ProblemEntry missed =
                testing::entry("Ada", {13, 4}, '-', {7, 4}, Verdict::kWrong, "2 1/2");
            missed.testStart = "2026-12-14T09:00:00+00:00";
            missed.place = place;
            missed.mistakes = {Mistake::kNoRegrouping};
            log << formatProblemEntry(missed);
        }
    }
    ASSERT_TRUE(borrowingLevel(config).stuck);

    const Session run =
        play(config, testing::kSessionStart + kDay, 1, [](const Problem& problem, std::size_t) {
            return borrows(problem) ? testing::withoutBorrowing(problem)
                                    : std::string(answerText(problem));
        });
    EXPECT_EQ(run.errors, "");
    ASSERT_EQ(run.tests.size(), 1U) << run.dialogue;
    const auto& asked = run.tests[0].asked;
    const auto firstBorrowing = std::find_if(asked.begin(), asked.end(), borrows);
    ASSERT_NE(firstBorrowing, asked.end()) << run.dialogue;
    const int number = static_cast<int>(firstBorrowing - asked.begin()) + 1;
    const std::string prompt =
        formatText("%2i.   %s =   ", number, problemText(*firstBorrowing).c_str());
    const std::size_t promptAt = run.dialogue.find("\n" + prompt);
    ASSERT_NE(promptAt, std::string::npos) << run.dialogue;
    const std::string why = "This kind of problem (borrowing) is hard for you just now";
    const std::size_t example = run.dialogue.rfind(why, promptAt);
    ASSERT_NE(example, std::string::npos) << run.dialogue;
    // Just before that problem, once, and of another problem of its kind.
    EXPECT_EQ(run.dialogue.find(why), example);
    const std::string shown = run.dialogue.substr(example, promptAt - example);
    EXPECT_EQ(shown.find("Worked example: " + problemText(*firstBorrowing)), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("borrow 1"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(" 1.   "), std::string::npos) << shown;
    // The hint after the miss goes a step further.
    const std::size_t hint = run.dialogue.find("Not yet ... here is a hint.", promptAt);
    ASSERT_NE(hint, std::string::npos) << run.dialogue;
    EXPECT_NE(run.dialogue.find("One step further: ", hint), std::string::npos) << run.dialogue;
    // Every line fits the 80 columns of a terminal of unknown width.
    std::istringstream lines(run.dialogue);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80U) << line;
    }
}

}  // namespace
}  // namespace mixdrill
