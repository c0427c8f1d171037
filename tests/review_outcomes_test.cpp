// Each learner's review outcome in the summariser is what the drill's own
// reports said, summed over the learner's reviewed tests.

#include "history/review_outcomes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "problem_entry.h"
#include "progress/figures_text.h"
#include "progress/progress_app.h"
#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

std::string repeated(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += line + "\n";
    }
    return lines;
}

// The outcomes the drill's reports give, summed (read without std::regex,
// which GCC 12's sanitizer build warns of).
ReviewOutcome reported(const std::string& output) {
    ReviewOutcome sum;
    const std::string said = "In review: ";
    for (std::size_t at = output.find(said); at != std::string::npos;
         at = output.find(said, at + 1)) {
        std::istringstream line(output.substr(at + said.size()));
        ReviewOutcome outcome;
        std::string of;
        line >> outcome.putRight >> of >> outcome.missed;
        EXPECT_EQ(of, "of");
        sum += outcome;
    }
    return sum;
}

std::string progress(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runProgress(args, out, err, RunSurroundings{.utf8 = true}), 0) << err.str();
    return out.str();
}

TEST(ReviewOutcomesTest, EachLearnersOutcomeIsWhatTheReportsSaid) {
    const testing::TempDir dir;
    DrillConfig config;
    config.review = true;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "log.jsonl";
    // Ada misses everything, then replies right in part: 1 - 2 (seed 3) is
    // -1, and review puts some misses right and not others. Ben has a test
    // without review, which counts for nothing here.
    config.settings.seed = 3;
    const std::string ada =
        testing::runDialogue(config, "Ada\n" + repeated("-1", 40) + "n\n").output +
        testing::runDialogue(config, "Ada\n" + repeated("0", 40) + "n\n").output;
    config.review = false;
    const std::string ben =
        testing::runDialogue(config, "Ben\n" + repeated("0", 10) + "n\n").output;
    const ReviewOutcome expected = reported(ada);
    ASSERT_GT(expected.missed, 0) << ada;
    ASSERT_GT(expected.putRight, 0) << ada;
    ASSERT_LT(expected.putRight, expected.missed) << ada;
    EXPECT_EQ(reported(ben), ReviewOutcome{});

    const std::string log = config.problemLog->string();
    const std::string text = reviewOutcomeText(expected);
    const std::string skills = progress({"--skills", log});
    const std::size_t benAt = skills.find("\nBen: ");
    EXPECT_LT(skills.find("\n  in review: " + text + "\n"), benAt) << skills;
    EXPECT_EQ(skills.find("in review", benAt), std::string::npos) << skills;
    EXPECT_NE(progress({"--skills", "--learner", "ada", log}).find("  in review: " + text + "\n"),
              std::string::npos);

    const auto json = nlohmann::json::parse(progress({"--json", log}));
    EXPECT_EQ(json["learners"][0]["review"],
              (nlohmann::json{{"missed", expected.missed}, {"put_right", expected.putRight}}));
    EXPECT_TRUE(json["learners"][1]["review"].is_null());

    const std::string pagePath = (dir.path() / "page.html").string();
    progress({"--html", pagePath, log});
    const std::string page = testing::readFile(pagePath);
    EXPECT_NE(page.find("<p class=\"review\">In review: " + text + ".</p>"), std::string::npos);
}

// A test of 30 problems, most of them past the few a test keeps in a word,
// reviewed: its outcome is what its report said, and the same when its lines
// are read newest first.
TEST(ReviewOutcomesTest, ALongTestInAnyOrderGivesWhatItsReportSaid) {
    const testing::TempDir dir;
    DrillConfig config;
    config.review = true;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "log.jsonl";
    config.settings.seed = 3;
    config.problemCount = 30;
    const ReviewOutcome expected =
        reported(testing::runDialogue(config, "Ada\n" + repeated("-1", 120) + "n\n").output);
    ASSERT_GT(expected.missed, 21);
    ASSERT_GT(expected.putRight, 0);

    std::istringstream lines(testing::readFile(*config.problemLog));
    std::vector<std::string> read;
    for (std::string line; std::getline(lines, line);) {
        read.push_back(line);
    }
    for (const bool newestFirst : {false, true}) {
        ReviewOutcomes outcomes;
        ProblemLogReader reader;
        for (std::size_t i = 0; i < read.size(); ++i) {
            std::string line = read[newestFirst ? read.size() - 1 - i : i];
            const std::size_t size = line.size();
            line.append(ProblemLogReader::kPadding, ' ');
            const ProblemLine* entry = reader.read({line.data(), size}, line.size());
            ASSERT_NE(entry, nullptr) << line;
            outcomes.add(*entry);
        }
        EXPECT_EQ(outcomes.total(), expected) << newestFirst;
    }
}

// A problem answered right only on a second try after a hint is missed all
// the same, as the drill's report counts it.
TEST(ReviewOutcomesTest, ARightSecondTryLeavesTheProblemMissed) {
    ReviewOutcomes outcomes;
    ProblemEntry first = testing::entry("Ada", {1, 2}, '+', {1, 3}, Verdict::kWrong);
    first.place = 1;
    first.number = 1;
    ProblemEntry second = first;
    second.place = 2;
    second.verdict = Verdict::kRight;
    second.secondTry = true;
    ProblemEntry reviewed = first;
    reviewed.place = 3;
    reviewed.review = true;
    reviewed.verdict = Verdict::kWrong;
    reviewed.forMiss = LineReference{first.testStart, 1, first.testId};
    ProblemLogReader reader;
    for (const ProblemEntry& line : {first, second, reviewed}) {
        std::string padded = formatProblemEntry(line);
        padded.resize(padded.size() + ProblemLogReader::kPadding);
        const ProblemLine* read = reader.read({padded.data(), padded.find('\n')}, padded.size());
        ASSERT_NE(read, nullptr);
        outcomes.add(*read);
    }
    EXPECT_EQ(outcomes.total(), (ReviewOutcome{.putRight = 0, .missed = 1}));
}

// Lines of formats 1 and 2 asked a miss again with its own numbers: a
// right reply to the same numbers in review puts it right.
TEST(ReviewOutcomesTest, OlderLinesAnswerAMissByItsNumbers) {
    ReviewOutcomes outcomes;
    EXPECT_FALSE(outcomes.total());
    ProblemEntry missed = testing::entry("Ada", {1, 2}, '+', {1, 3}, Verdict::kWrong);
    missed.format = 2;
    missed.testId.reset();
    missed.number = 1;
    missed.place = 1;
    ProblemEntry other = missed;
    other.number = 2;
    other.place = 2;
    other.first = {1, 4};
    ProblemEntry reviewed = missed;
    reviewed.review = true;
    reviewed.place = 3;
    reviewed.verdict = Verdict::kRight;
    for (const ProblemEntry& line : {missed, other, reviewed}) {
        const auto read = parseProblemEntry(formatProblemEntry(line));
        ASSERT_TRUE(read);
        std::string padded = formatProblemEntry(line);
        padded.resize(padded.size() + ProblemLogReader::kPadding);
        ProblemLogReader reader;
        outcomes.add(*reader.read({padded.data(), padded.find('\n')}, padded.size()));
    }
    EXPECT_EQ(outcomes.total(), (ReviewOutcome{.putRight = 1, .missed = 2}));
}

}  // namespace
}  // namespace mixdrill
