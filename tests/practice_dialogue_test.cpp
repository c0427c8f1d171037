// A learner who cannot borrow plays practice through the whole dialogue,
// answering each problem as it is shown.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/messages.h"
#include "dialogue.h"
#include "fake_clock.h"
#include "problems/form_mistake.h"
#include "problems/random_source.h"
#include "quiz/quiz_driver.h"
#include "quiz/review_planner.h"
#include "read_file.h"
#include "records/problem_log.h"
#include "replying_input.h"
#include "temp_dir.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

using testing::promptIn;
using testing::ReplyingInput;
using testing::withoutBorrowing;

// What the scripted learner noted about one test; today stays empty if the test's heading has no
// such line.
struct TestSeen {
    std::string today;
    int borrowing = 0;  // problems that borrow
};

TEST(PracticeDialogueTest, ALearnerWhoCannotBorrowGetsBorrowingUntilItsLevelRises) {
    const testing::TempDir dir;
    const testing::ZoneGuard zone("UTC");
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "problems.jsonl";
    config.practice = true;
    config.settings.seed = 20;
    config.newTestId = [] { return std::uint64_t{0x0123456789abcdefU}; };
    std::ostringstream err;
    Messages messages("mixdrill", err);
    config.messages = &messages;

    // Borrowing is missed in the first two tests, then learnt.
    constexpr int kTests = 6;
    std::vector<TestSeen> tests;
    Problem shown;
    std::ostringstream out;
    ReplyingInput input(out, [&](const std::string& soFar) -> std::optional<std::string> {
        if (soFar.ends_with("What is your name? ")) {
            return "Ada";
        }
        if (soFar.ends_with("(y or n) ")) {
            return static_cast<int>(tests.size()) < kTests ? "y" : "n";
        }
        const std::string last = soFar.substr(soFar.rfind('\n') + 1);
        const auto prompt = promptIn(last);
        if (!prompt) {
            return std::nullopt;
        }
        if (prompt->number == 1) {
            tests.emplace_back();
            const std::string head = soFar.substr(soFar.rfind("Starting time:"));
            if (const std::size_t today = head.find("\nToday: "); today != std::string::npos) {
                tests.back().today = head.substr(today + 1, head.find('\n', today + 1) - today - 1);
            }
        }
        shown = problemOf(prompt->first, prompt->sign, prompt->second);
        const bool borrows = skillsOf(shown).has(Skill::kBorrowing);
        tests.back().borrowing += borrows ? 1 : 0;
        return borrows && tests.size() <= 2 ? withoutBorrowing(shown) : answerText(shown);
    });
    std::istream in(&input);
    testing::FakeClock clock({testing::kSessionStart});
    QuizDriver driver(in, out, clock, config);
    EXPECT_EQ(driver.run(), 0);
    const std::string dialogue = out.str();
    EXPECT_EQ(err.str(), "");

    ASSERT_EQ(tests.size(), static_cast<std::size_t>(kTests)) << dialogue;
    EXPECT_TRUE(tests[0].today.starts_with("Today: same bottom numbers (not started)"))
        << tests[0].today;
    // After each report, at most three lines of what changed, in plain
    // characters; the first test starts every skill it gives.
    for (std::size_t report = dialogue.find("Timed performance score is");
         report != std::string::npos;
         report = dialogue.find("Timed performance score", report + 1)) {
        const std::size_t from = dialogue.find("\n\n", report) + 2;
        const std::string changes = dialogue.substr(from, dialogue.find("\n\n", from) - from);
        EXPECT_LE(std::count(changes.begin(), changes.end(), '\n'), 2) << changes;
        EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
                  0)
            << changes;
    }
    EXPECT_NE(dialogue.find("\n\nsame bottom numbers: now practising, "), std::string::npos)
        << dialogue;
    // "Today:" broken between words to fit the 80 columns of a terminal of
    // unknown width, as every other line does.
    std::istringstream dialogueLines(dialogue);
    for (std::string line; std::getline(dialogueLines, line);) {
        EXPECT_LE(line.size(), 80U) << line;
    }
    // Once missed, borrowing is what practice is for, and most problems borrow.
    for (std::size_t test = 1; test < 3; ++test) {
        EXPECT_TRUE(tests[test].today.starts_with("Today: borrowing (practising)"))
            << test << ": " << tests[test].today;
        EXPECT_GE(tests[test].borrowing, 4) << test;
    }
    // Then learnt, it rises: to familiar, or straight to mastered.
    EXPECT_TRUE(dialogue.find("\nborrowing: now familiar, ") != std::string::npos ||
                dialogue.find("\nborrowing: now mastered, ") != std::string::npos)
        << dialogue;
    // The level read back from the log is the one the dialogue told last.
    const ReviewQueue history = problemsToReview(*config.problemLog, "Ada");
    const std::size_t last = dialogue.rfind("\nborrowing: now ");
    ASSERT_NE(last, std::string::npos);
    const std::string said = dialogue.substr(last + 1, dialogue.find('\n', last + 1) - last - 1);
    const std::string level(levelWord(history.mastery.levelOf(Skill::kBorrowing).level));
    EXPECT_TRUE(said.starts_with("borrowing: now " + level + ", ")) << said << " / " << level;
    // Every line of the log is marked as practice.
    std::istringstream log(testing::readFile(*config.problemLog));
    int lines = 0;
    for (std::string line; std::getline(log, line); ++lines) {
        const auto entry = parseProblemEntry(line);
        ASSERT_TRUE(entry) << line;
        EXPECT_TRUE(entry->practice) << line;
    }
    EXPECT_EQ(lines, 10 * kTests);
    // The records log keeps its ten lines a test.
    const std::string records = testing::readFile(config.recordsPath);
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 10 * kTests);
}

}  // namespace
}  // namespace mixdrill
