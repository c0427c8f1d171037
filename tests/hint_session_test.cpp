// Whole sessions under --hints: one hint and a second try after a wrong
// first reply, which count for nothing but themselves.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "problems/random_source.h"
#include "quiz/quiz_driver.h"
#include "quiz/review_planner.h"
#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::TempDir;

// The problems a drill with these settings asks, in order.
std::vector<Problem> problemsOf(const ProblemSettings& settings, int count) {
    static RandomSource random;
    random.seed(settings.seed.value());
    ProblemGenerator generator(random, settings);
    std::vector<Problem> problems;
    for (int i = 0; i < count; ++i) {
        problems.push_back(generator.next());
    }
    return problems;
}

// The answer with the other sign: a wrong reply whose mistake is named.
std::string otherSign(const Problem& problem) {
    const std::string answer = answerText(problem);
    return answer.starts_with('-') ? answer.substr(1) : "-" + answer;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

DrillConfig configIn(const TempDir& dir, bool hints) {
    DrillConfig config;
    config.problemCount = 4;
    config.settings.seed = 7;
    config.recordsPath = dir.path() / "records.txt";
    config.hints = hints;
    return config;
}

TEST(HintSessionTest, TheGradeAndTheRecordCountTheFirstReplyOnly) {
    TempDir plainDir;
    TempDir hintedDir;
    const std::vector<Problem> problems = problemsOf(configIn(plainDir, false).settings, 4);
    for (const Problem& problem : problems) {
        ASSERT_NE(answerOf(problem).numerator, 0) << problemText(problem);
    }
    // Wrong first replies to the first two problems: the first put right on
    // its second try, the second not; then two right first replies.
    const std::string firsts = "Kim\n" + otherSign(problems[0]) + "\n" + otherSign(problems[1]) +
                               "\n" + answerText(problems[2]) + "\n" + answerText(problems[3]) +
                               "\nn\n";
    const std::string withSecondTries =
        "Kim\n" + otherSign(problems[0]) + "\n" + answerText(problems[0]) + "\n" +
        otherSign(problems[1]) + "\n" + otherSign(problems[1]) + "\n" + answerText(problems[2]) +
        "\n" + answerText(problems[3]) + "\nn\n";
    const auto plain = testing::runDialogue(configIn(plainDir, false), firsts);
    const auto hinted = testing::runDialogue(configIn(hintedDir, true), withSecondTries);

    EXPECT_EQ(count(hinted.output, "Not yet ... here is a hint.\n\n    Hint: "), 2U)
        << hinted.output;
    EXPECT_EQ(count(hinted.output, "Try once more."), 2U);
    EXPECT_EQ(count(hinted.output, "That is right this time, well done! The answer is   " +
                                       answerText(problems[0]) + "\n"),
              1U)
        << hinted.output;
    EXPECT_EQ(
        count(hinted.output, "Sorry ... the correct answer is   " + answerText(problems[1]) + "\n"),
        1U);
    // Right first replies are counted as ever: two of four, not three.
    EXPECT_NE(hinted.output.find("That is right, Kim!  Now you have 1 out of 3\n"),
              std::string::npos);
    EXPECT_NE(hinted.output.find("You got 2 right out of 4.  Grade is 50% -- F\n"
                                 "Put right after a hint: 1 of 2\n"
                                 "Timed performance score is "),
              std::string::npos)
        << hinted.output;
    EXPECT_EQ(hinted.records, plain.records);
    EXPECT_FALSE(hinted.records.empty());
    EXPECT_EQ(plain.output.find("hint"), std::string::npos);
}

TEST(HintSessionTest, WithExplanationsTheSecondTryEndsWithTheWorking) {
    TempDir dir;
    DrillConfig config = configIn(dir, true);
    config.explain = true;
    config.problemCount = 2;
    const std::vector<Problem> problems = problemsOf(config.settings, 2);
    // A reply asked again as unreadable is not the first reply, nor the
    // second try: neither gets a hint or uses the try up.
    const auto session = testing::runDialogue(
        config, "Kim\nabc\n" + otherSign(problems[0]) + "\nabc\n" + answerText(problems[0]) + "\n" +
                    otherSign(problems[1]) + "\n" + otherSign(problems[1]) + "\nn\n");
    EXPECT_EQ(count(session.output, "That is not a number the drill can read."), 2U);
    EXPECT_EQ(count(session.output, "    Hint: "), 2U);
    const std::size_t right = session.output.find("That is right this time");
    const std::size_t wrong = session.output.find("Sorry ... the correct answer is");
    ASSERT_NE(right, std::string::npos) << session.output;
    ASSERT_NE(wrong, std::string::npos) << session.output;
    // The working after a right second try, without telling it what went
    // wrong; the whole explanation of a wrong one.
    const std::string afterRight = session.output.substr(right, wrong - right);
    EXPECT_NE(afterRight.find("\n    Write each number as a fraction: "), std::string::npos)
        << afterRight;
    EXPECT_EQ(afterRight.find("wrong sign"), std::string::npos) << afterRight;
    EXPECT_NE(session.output.find("it has the wrong sign", wrong), std::string::npos);
    EXPECT_NE(session.output.find("Put right after a hint: 1 of 2\n"), std::string::npos);
}

// A second try of the right value in the wrong form is told why it is not
// right, with or without --explain; and no right-value sentence follows the
// verdict line with praise that contradicts it.
TEST(HintSessionTest, ASecondTryInTheWrongFormIsToldWhy) {
    for (const bool explain : {false, true}) {
        TempDir dir;
        DrillConfig config = configIn(dir, true);
        config.problemCount = 1;
        config.explain = explain;
        const Problem problem = problemsOf(config.settings, 1)[0];
        const Fraction answer = answerOf(problem);
        ASSERT_NE(answer.numerator, 0) << problemText(problem);
        const std::string doubled = fractionText({answer.numerator * 2, answer.denominator * 2});
        const auto session =
            testing::runDialogue(config, "Kim\n" + doubled + "\n" + doubled + "\nn\n");
        const std::size_t verdict = session.output.find("Sorry ... the correct answer is");
        ASSERT_NE(verdict, std::string::npos) << session.output;
        const std::string after = session.output.substr(verdict);
        EXPECT_NE(after.find("    Your answer has the right value, but "), std::string::npos)
            << session.output;
        EXPECT_EQ(after.find("well done"), std::string::npos) << session.output;
        EXPECT_EQ(count(after, "Your answer has the right value"), 1U) << session.output;
    }
}

TEST(HintSessionTest, NoHintWhereNoMistakeIsNamedAndNoneInReview) {
    TempDir dir;
    DrillConfig config = configIn(dir, true);
    config.problemCount = 1;
    config.review = true;
    const Problem problem = problemsOf(config.settings, 1)[0];
    // A value no mistake gives: as today, at once; review's problem too.
    const std::string far = "99 1/2";
    ASSERT_NE(answerText(problem), far);
    const auto first = testing::runDialogue(config, "Kim\n" + far + "\n" + far + "\nn\n");
    EXPECT_EQ(first.output.find("Hint"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("Put right after a hint"), std::string::npos);
    const std::string sorry = "Sorry ... the correct answer is   ";
    const std::size_t inReview = first.output.find(sorry, first.output.find("Like 1."));
    ASSERT_NE(inReview, std::string::npos) << first.output;
    const std::size_t start = inReview + sorry.size();
    const std::string reviewAnswer =
        first.output.substr(start, first.output.find('\n', start) - start);
    // The same problems, with the sign of review's answer turned round: a
    // named mistake, but review asks problems once, with no hint.
    const std::string turned =
        reviewAnswer.starts_with('-') ? reviewAnswer.substr(1) : "-" + reviewAnswer;
    const auto second = testing::runDialogue(config, "Kim\n" + far + "\n" + turned + "\nn\n");
    EXPECT_NE(second.output.find("Like 1."), std::string::npos);
    EXPECT_EQ(second.output.find("Hint"), std::string::npos) << second.output;
    EXPECT_EQ(count(second.output, sorry), 2U) << second.output;
}

// The log's lines, parsed.
std::vector<nlohmann::json> logLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(testing::readFile(path));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

TEST(HintSessionTest, TheLogKeepsTheSecondTryAsALineOfItsOwn) {
    TempDir dir;
    DrillConfig config = configIn(dir, true);
    config.problemCount = 2;
    config.explain = true;
    config.review = true;
    config.problemLog = dir.path() / "log.jsonl";
    const std::vector<Problem> problems = problemsOf(config.settings, 2);
    // The first problem missed, and again after its hint (a reply asked
    // again on the way); the second right at once; then review's problem.
    const auto first = testing::runDialogue(config, "Kim\n" + otherSign(problems[0]) + "\nabc\n" +
                                                        otherSign(problems[0]) + "\n" +
                                                        answerText(problems[1]) + "\n0\nn\n");
    const std::vector<nlohmann::json> lines = logLines(*config.problemLog);
    ASSERT_GE(lines.size(), 5U) << first.output;
    const auto field = [&](std::size_t line, const char* name) { return lines[line][name]; };
    EXPECT_EQ(field(0, "verdict"), "wrong");
    EXPECT_EQ(field(0, "second_try"), false);
    EXPECT_EQ(field(1, "verdict"), "not a number");
    EXPECT_EQ(field(1, "second_try"), true);
    EXPECT_EQ(field(2, "verdict"), "wrong");
    EXPECT_EQ(field(2, "second_try"), true);
    EXPECT_EQ(field(2, "number"), 1);
    EXPECT_EQ(field(2, "place"), 3);
    EXPECT_EQ(field(3, "second_try"), false);
    EXPECT_EQ(field(3, "number"), 2);
    // Review's problem stands for the missed first reply, not its second try.
    EXPECT_EQ(field(4, "review"), true);
    EXPECT_EQ(field(4, "for_miss")["place"], 1);
    // For later runs the problem is missed once: its second try is no miss
    // of its own.
    const ReviewQueue queue = problemsToReview(*config.problemLog, "Kim");
    EXPECT_EQ(queue.error, "");
    ASSERT_EQ(queue.problems.size(), 1U);
    EXPECT_EQ(queue.problems[0].line.place, 1);
}

}  // namespace
}  // namespace mixdrill
