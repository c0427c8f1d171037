// Whole sessions with the teacher's settings and the teaching options.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "history/log_reader.h"
#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "progress/progress_app.h"
#include "quiz/quiz_driver.h"
#include "read_file.h"
#include "records/problem_log.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;

// The answers of the problems a drill with these settings asks, in order.
std::vector<std::string> answers(const ProblemSettings& settings, int count) {
    RandomSource random;
    random.seed(settings.seed.value());
    ProblemGenerator generator(random, settings);
    Problem problem = generator.next();
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i, problem = generator.next()) {
        texts.emplace_back(answerText(problem));
    }
    return texts;
}

using Session = testing::Dialogue;

// A whole session, which ends as the drill ends.
Session run(const DrillConfig& config, const std::string& input) {
    Session session = testing::runDialogue(config, input);
    EXPECT_EQ(session.status, 0);
    return session;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

TEST(TeachingSessionTest, SettingsAreStatedOnScreenAndInTheRecord) {
    TempDir dir;
    DrillConfig config;
    config.problemCount = 4;
    config.settings = {2, 12, Operations::kAddOnly, true, 42U};
    config.recordsPath = dir.path() / "records.txt";
    const auto replies = answers(config.settings, 4);
    const Session session =
        run(config, "Ada\n" + replies[0] + "\n" + replies[1] + "\nwrong\n" + replies[3] + "\nn\n");
    EXPECT_NE(session.output.find("Test description: 4 problems, add mixed numbers, no negative "
                                  "results, seed 42\nNumerators 2-12, denominators 2-12\n"
                                  "You got 3 right out of 4.  Grade is 75% -- C\n"),
              std::string::npos)
        << session.output;
    EXPECT_EQ(count(session.output, "  +  "), 4U);
    EXPECT_NE(session.records.find("4 problems, add mixed numbers\n"
                                   "Problems are mixed numbers, lowest terms, no negative "
                                   "results, seed 42\n"
                                   "Operands = 2-12 / 2-12, reduced and displayed as mixed #s\n"
                                   "Results: 3 right out of 4, grade 75% / C\n"),
              std::string::npos)
        << session.records;

    // The summariser reads it back, settings and all.
    std::vector<TestRecord> read;
    const int fd = open(config.recordsPath.c_str(), O_RDONLY);
    LogReader reader(fd);
    while (const TestRecord* record = reader.nextRecord()) {
        read.push_back(*record);
    }
    close(fd);
    EXPECT_EQ(reader.outcome().brokenCount, 0);
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].settings, config.settings);
    EXPECT_EQ(read[0].grade, 75);
}

TEST(TeachingSessionTest, TheSameSeedAsksTheSameProblemsWhateverTheClock) {
    DrillConfig config;
    config.settings.seed = 2026;
    TempDir dir;
    config.recordsPath = dir.path() / "records.txt";
    const std::string replies = "Kim\n" + std::string(20, 'x') + "\n1\n2\n3\n4\n5\n6\n7\n8\n9\nn\n";
    std::string problemsSeen[2];
    for (std::string& seen : problemsSeen) {
        const Session session = run(config, replies);
        std::istringstream lines(session.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(" =   ") != std::string::npos) {
                seen += line.substr(0, line.find(" =   ")) + "\n";
            }
        }
    }
    EXPECT_EQ(count(problemsSeen[0], "\n"), 10U);
    EXPECT_EQ(problemsSeen[0], problemsSeen[1]);
}

// The answers the drill gave after "Sorry", in order, from `from` on.
std::vector<std::string> answersShown(const std::string& output, std::size_t from) {
    const std::string sorry = "Sorry ... the correct answer is   ";
    std::vector<std::string> shown;
    for (std::size_t at = output.find(sorry, from); at != std::string::npos;
         at = output.find(sorry, at + 1)) {
        const std::size_t start = at + sorry.size();
        shown.push_back(output.substr(start, output.find('\n', start) - start));
    }
    return shown;
}

// The problems a transcript asked in review, each with the number of the
// missed problem it is like.
std::vector<std::string> reviewProblems(const std::string& output) {
    std::vector<std::string> asked;
    std::istringstream lines(output.substr(output.find("Once more")));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Like ")) {
            asked.push_back(line.substr(0, line.find(" =   ")));
        }
    }
    return asked;
}

TEST(TeachingSessionTest, ReviewAsksProblemsLikeTheMissedOnesAndGradesFirstAnswersOnly) {
    TempDir dir;
    DrillConfig config;
    config.problemCount = 3;
    config.settings.seed = 5;
    config.review = true;
    config.recordsPath = dir.path() / "records.txt";
    const auto right = answers(config.settings, 3);
    // Problems 2 and 3 missed, and every problem like them too: a round of
    // review has one like each, three rounds at most.
    const Session missed = run(config, "Ada\n" + right[0] + "\nx\nx\n" + "x\nx\nx\nx\nx\nx\nn\n");
    const std::vector<std::string> asked = reviewProblems(missed.output);
    ASSERT_EQ(asked.size(), 6U) << missed.output;
    const std::vector<std::string> shown =
        answersShown(missed.output, missed.output.find("Once more"));
    ASSERT_EQ(shown.size(), 6U);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_TRUE(asked[i].starts_with(i % 2 == 0 ? "Like 2.   " : "Like 3.   ")) << asked[i];
        // New numbers, and never an answer shown before for the same problem.
        EXPECT_NE(shown[i], right[i % 2 + 1]) << asked[i];
        EXPECT_EQ(
            std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(i), shown[i]), 0)
            << asked[i];
    }
    EXPECT_NE(missed.output.find("In review: 0 of 2 missed problems put right.\n"),
              std::string::npos);

    // The same run with the first problem like 2 put right: the one like 3,
    // missed again and left alone, is not asked straight after its answer.
    const Session mended = run(config, "Ada\n" + right[0] + "\nx\nx\n" + shown[0] + "\nx\nx\nn\n");
    EXPECT_EQ(reviewProblems(mended.output), (std::vector<std::string>{asked[0], asked[1]}));
    EXPECT_EQ(count(mended.output, "That is right!"), 1U);
    EXPECT_NE(mended.output.find("You got 1 right out of 3.  Grade is 33% -- F\n"
                                 "In review: 1 of 2 missed problems put right.\n"
                                 "Timed performance score is "),
              std::string::npos)
        << mended.output;
    EXPECT_NE(mended.records.find("Results: 1 right out of 3, grade 33% / F\n"), std::string::npos);
    EXPECT_EQ(mended.records.find("review"), std::string::npos);
}

TEST(TeachingSessionTest, TheLogSaysHowEachRightValueIsInTheWrongForm) {
    TempDir dir;
    DrillConfig config;
    config.problemCount = 6;
    config.settings.seed = 7;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "log.jsonl";
    // Each answer with its top and bottom doubled: a whole number written as
    // a fraction, an improper fraction or one not in lowest terms.
    RandomSource random;
    random.seed(*config.settings.seed);
    ProblemGenerator generator(random, config.settings);
    Problem problem = generator.next();
    std::string input = "Ada\n";
    std::vector<MistakeList> expected;
    for (int i = 0; i < config.problemCount; ++i, problem = generator.next()) {
        const Fraction answer = answerOf(problem);
        input += fractionText({answer.numerator * 2, answer.denominator * 2}) + "\n";
        expected.push_back({answer.denominator == 1 ? Mistake::kWholeAsFraction
                            : std::abs(answer.numerator) >= answer.denominator
                                ? Mistake::kImproperFraction
                                : Mistake::kNotLowestTerms});
    }
    run(config, input + "n\n");
    std::istringstream lines(readFile(*config.problemLog));
    std::vector<MistakeList> logged;
    for (std::string line; std::getline(lines, line);) {
        const auto entry = parseProblemEntry(line);
        ASSERT_TRUE(entry) << line;
        EXPECT_EQ(entry->verdict, Verdict::kRightValueWrongForm) << line;
        logged.push_back(entry->mistakes);
    }
    EXPECT_EQ(logged, expected);
    EXPECT_NE(std::find(expected.begin(), expected.end(), MistakeList{Mistake::kImproperFraction}),
              expected.end())
        << "the seed gives at least one improper answer";
}

TEST(TeachingSessionTest, ANamedRecordsLogThatCannotBeWrittenIsSaidOnce) {
    TempDir dir;
    DrillConfig config;
    config.recordsPath = dir.path() / "missing" / "records.txt";
    config.sayRecordFailures = true;
    const std::string test = std::string(10, '\n') + "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
    const Session session = run(config, "Ada\n" + test + "y\n" + test + "n\n");
    EXPECT_EQ(session.errors, "mixdrill: " + config.recordsPath.string() +
                                  ": cannot write the record: No such file or directory\n");
    EXPECT_EQ(count(session.output, "Timed performance score is"), 2U);
}

TEST(TeachingSessionTest, APerProblemLogThatCannotBeWrittenIsSaidOnce) {
    TempDir dir;
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "missing" / "log.jsonl";
    const std::string test = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
    const Session session = run(config, "Ada\n" + test + "n\n");
    EXPECT_EQ(session.errors, "mixdrill: " + config.problemLog->string() +
                                  ": cannot write: No such file or directory\n");
    // The standard records log says nothing, and gets its record.
    EXPECT_NE(session.records.find("Results: "), std::string::npos);
}

// Review reads the log before the first problem: a FIFO or a device there
// is refused at once (it once waited for ever, or read without end), and
// said once, with the writing that fails after it.
TEST(TeachingSessionTest, ReviewRefusesALogThatIsNotARegularFile) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.review = true;
    config.problemLog = fifo;
    const std::string test = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
    const Session session = run(config, "Ada\n" + test + "n\n");
    EXPECT_EQ(session.errors,
              "mixdrill: " + fifo.string() + ": cannot read earlier misses: not a regular file\n");
    EXPECT_NE(session.output.find("10.   "), std::string::npos) << session.output;
}

// Two drills that one name starts in the same second, into one log (two
// pupils called Sam): two tests, whatever their name and second. Every
// answer of both counts, and every miss of both comes back in review.
TEST(TeachingSessionTest, TwoTestsOfOneNameInOneSecondKeepEveryAnswer) {
    TempDir dir;
    DrillConfig config;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "log.jsonl";
    std::string wrong[2];
    for (int problem = 0; problem < 10; ++problem) {
        wrong[0] += "100\n";
        wrong[1] += "99\n";
    }
    run(config, "Sam\n" + wrong[0] + "n\n");
    run(config, "Sam\n" + wrong[1] + "n\n");

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runProgress({"--skills", config.problemLog->string()}, out, err, RunSurroundings{}),
              0);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(out.str().starts_with("Class: 20 answers\n")) << out.str();
    EXPECT_NE(out.str().find("\nSam: 20 answers\n"), std::string::npos) << out.str();
    EXPECT_EQ(problemsToReview(*config.problemLog, "Sam").problems.size(), 20U);
}

}  // namespace
}  // namespace mixdrill
