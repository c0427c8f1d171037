// The cases a careful teacher found untrue or unhelpful under --explain and
// --review, each as it behaves now.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "problems/random_source.h"
#include "quiz/quiz_driver.h"
#include "read_file.h"
#include "records/problem_log.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;

using testing::kSessionStart;

using Session = testing::Dialogue;

// A whole session from `start`, which ends as the drill ends and says nothing
// on standard error.
Session run(const DrillConfig& config, const std::string& input,
            std::time_t start = kSessionStart) {
    Session session = testing::runDialogue(config, input, {start, start + 30});
    EXPECT_EQ(session.status, 0);
    EXPECT_EQ(session.errors, "");
    return session;
}

// The output with the explanations' broken lines joined again: an
// indented line that follows a line of text goes on after it.
std::string unwrapped(const std::string& output) {
    std::string joined;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const bool continued =
            line.starts_with("    ") && !joined.empty() && !joined.ends_with("\n\n");
        if (continued) {
            joined.back() = ' ';
            joined.append(line, 4);
        } else {
            joined += line;
        }
        joined += '\n';
    }
    return joined;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// One problem from a seed, explained, as the cases were found.
DrillConfig oneExplained(const TempDir& dir, std::uint32_t seed) {
    DrillConfig config;
    config.problemCount = 1;
    config.settings.seed = seed;
    config.explain = true;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "log.jsonl";
    return config;
}

std::vector<ProblemEntry> logged(const std::filesystem::path& log) {
    std::vector<ProblemEntry> entries;
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);) {
        const auto entry = parseProblemEntry(line);
        EXPECT_TRUE(entry.has_value()) << line;
        if (entry) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

// Typos and decimals are read before they are judged: the drill says what
// it read and asks again; the reply is logged as cut short, never a first
// answer.
TEST(FeedbackCasesTest, ARepliesCutShortIsAskedAgainWithWhatWasRead) {
    struct Case {
        std::uint32_t seed;
        std::string problem;  // as asked
        std::string reply;
        std::string said;
    };
    const Case cases[] = {
        {311, " 1.   1/4  +  1 1/4 =   ", "1,5", "\"1,5\" has the right value, well done!"},
        {311, " 1.   1/4  +  1 1/4 =   ", "1.5", "\"1.5\" has the right value, well done!"},
        {311, " 1.   1/4  +  1 1/4 =   ", "1 1 /2",
         "I read only \"1\" of \"1 1 /2\": a fraction has no space before its /."},
        {311, " 1.   1/4  +  1 1/4 =   ", "1-1/2", "I cannot read \"1-1/2\" as one number:"},
        {311, " 1.   1/4  +  1 1/4 =   ", "1.25",
         "I read only \"1\" of \"1.25\": a decimal point is not part of a mixed number."},
        {311, " 1.   1/4  +  1 1/4 =   ", "1 1/2 and more",
         "I read only \"1 1/2\" of \"1 1/2 and more\": write the number alone"},
        {775, " 1.   1  -  1/4 =   ", "0.75", "\"0.75\" has the right value, well done!"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const DrillConfig config = oneExplained(dir, c.seed);
        const std::string answer = c.seed == 311 ? "1 1/2" : "3/4";
        const Session session = run(config, "Ada\n" + c.reply + "\n" + answer + "\nn\n");
        EXPECT_NE(unwrapped(session.output).find(c.said), std::string::npos) << session.output;
        EXPECT_EQ(count(session.output, c.problem), 2U) << session.output;
        EXPECT_EQ(session.output.find("It looks like"), std::string::npos) << session.output;
        EXPECT_EQ(session.output.find("Sorry"), std::string::npos) << session.output;
        EXPECT_NE(session.output.find("That is right, Ada!  Now you have 1 out of 1"),
                  std::string::npos);
        const std::vector<ProblemEntry> lines = logged(*config.problemLog);
        ASSERT_EQ(lines.size(), 2U);
        EXPECT_EQ(lines[0].verdict, Verdict::kCutShort) << c.reply;
        EXPECT_EQ(lines[0].reply, c.reply);
        EXPECT_EQ(lines[1].verdict, Verdict::kRight);
    }
}

// Each mistake is named only where its sentences hold; the working follows
// the method the advice names.
TEST(FeedbackCasesTest, EverySentenceFitsTheProblemAtHand) {
    struct Case {
        std::uint32_t seed;
        std::string reply;
        std::vector<std::string> said;
        std::vector<std::string> notSaid;
    };
    const Case cases[] = {
        // 1/8 + 2/9: neither number has a whole part.
        {2476, "0", {"Not quite. Here is how to work it out."}, {"whole number"}},
        // 1 1/4 + 1/2: the 4 kept fits both fractions; 6/4 was typed as 1 1/2.
        {1186,
         "1 1/2",
         {"kept the bottom number 4, which makes 6/4, which you wrote as 1 1/2. 4 fits both "
          "fractions, but 1/2 has to be written over 4 first: 1/2 = 2/4."},
         {"does not fit"}},
        // 8 - 2/3: a whole number has no fraction part to take 2/3 from; the
        // working borrows.
        {2497,
         "8 2/3",
         {"8 has no fraction part to take 2/3 from, so borrow 1 from the whole number first.",
          "8 = 7 3/3.", "7 3/3 - 2/3 = 7 1/3."},
         {"first fraction is smaller", "24/3"}},
        // 1 - 2: a wrong sign says why the result is below zero.
        {3,
         "1",
         {"Your answer is the right size, but it has the wrong sign: 2 is more than 1, so "
          "taking it away leaves less than zero."},
         {}},
        // 1 - 1: a zero result is written 0, in the working and as the answer,
        // and two whole numbers are worked as whole numbers.
        {126,
         "5",
         {"\n    1 - 1 = 0.\n\n", "the correct answer is   0\n"},
         {"0/1", "1/1", "as a fraction"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Session session = run(oneExplained(dir, c.seed), "Ada\n" + c.reply + "\nn\n");
        for (const std::string& said : c.said) {
            EXPECT_TRUE(unwrapped(session.output).find(said) != std::string::npos ||
                        session.output.find(said) != std::string::npos)
                << c.seed << ": " << said << "\n"
                << session.output;
        }
        for (const std::string& notSaid : c.notSaid) {
            EXPECT_EQ(session.output.find(notSaid), std::string::npos)
                << c.seed << ": " << notSaid << "\n"
                << session.output;
        }
    }
}

// Without explanations, a zero answer is still written 0/1.
TEST(FeedbackCasesTest, AZeroAnswerIsWrittenOverOneWithoutExplanations) {
    TempDir dir;
    DrillConfig config = oneExplained(dir, 126);  // 1 - 1
    config.explain = false;
    const Session session = run(config, "Ada\n5\nn\n");
    EXPECT_NE(session.output.find("the correct answer is   0/1\n"), std::string::npos)
        << session.output;
}

// Under --explain a zero bottom number is told apart and asked again; the
// drill without explanations judges it wrong.
TEST(FeedbackCasesTest, AZeroBottomNumberIsAskedAgainWhenExplaining) {
    TempDir dir;
    DrillConfig config = oneExplained(dir, 126);  // 1 - 1
    const Session explained = run(config, "Ada\n3/0\n0\nn\n");
    EXPECT_NE(unwrapped(explained.output)
                  .find("3/0 has 0 as its bottom number (denominator), and a fraction's bottom "
                        "number can never be 0."),
              std::string::npos)
        << explained.output;
    EXPECT_NE(explained.output.find("That is right, Ada!  Now you have 1 out of 1"),
              std::string::npos)
        << explained.output;
    config.explain = false;
    const Session judged = run(config, "Ada\n3/0\nn\n");
    EXPECT_NE(judged.output.find("Sorry ... the correct answer is   0/1"), std::string::npos)
        << judged.output;
}

// The problems of the test a seed gives, as the drill asks them.
std::vector<std::string> problemsAsked(const std::string& output) {
    std::vector<std::string> asked;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t mark = line.find(".   ");
        if (line.size() > 5 && line[2] == '.' && mark == 2) {
            asked.push_back(line.substr(6, line.find(" =   ") - 6));
        }
    }
    return asked;
}

// A right value in the wrong form, in review, is explained at once.
TEST(FeedbackCasesTest, ReviewExplainsARightValueInTheWrongFormAtOnce) {
    TempDir dir;
    DrillConfig config = oneExplained(dir, 3);  // 1 - 2
    config.review = true;
    config.problemLog.reset();
    const Session first = run(config, "Ada\n0\n0\nn\n");
    const std::string sorry = "Sorry ... the correct answer is   ";
    const std::size_t review = first.output.find("Like 1.   ");
    ASSERT_NE(review, std::string::npos) << first.output;
    const std::size_t shownAt = first.output.find(sorry, review) + sorry.size();
    const std::string answer =
        first.output.substr(shownAt, first.output.find('\n', shownAt) - shownAt);
    // The problem like 1 - 2 is a whole number taken from a bigger one: its
    // answer, a whole number below zero, over 1.
    ASSERT_EQ(answer.find('/'), std::string::npos) << answer;
    const Session second = run(config, "Ada\n0\n" + answer + "/1\nn\n");
    const std::string asked = second.output.substr(second.output.find("Like 1.   "));
    EXPECT_TRUE(asked.find(sorry + answer + "\n\n    Your answer has the right value, but") !=
                std::string::npos)
        << asked;
    EXPECT_EQ(second.output.find("Not yet"), std::string::npos);
}

std::string repeated(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) {
        lines += line + "\n";
    }
    return lines;
}

// The value of a number as the drill shows it: "2", "3/4", "1 1/4".
double valueOf(const std::string& number) {
    const std::size_t space = number.find(' ');
    const std::size_t slash = number.find('/');
    if (slash == std::string::npos) {
        return std::stod(number);
    }
    const double whole = space == std::string::npos ? 0 : std::stod(number.substr(0, space));
    const std::size_t top = space == std::string::npos ? 0 : space + 1;
    return whole + std::stod(number.substr(top, slash - top)) / std::stod(number.substr(slash + 1));
}

// Earlier misses come back within the current settings, or wait.
TEST(FeedbackCasesTest, EarlierMissesComeBackWithinTheSettingsOrWait) {
    TempDir dir;
    DrillConfig missing;
    missing.problemCount = 1;
    missing.settings.seed = 3;  // 1 - 2
    missing.recordsPath = dir.path() / "records.txt";
    missing.problemLog = dir.path() / "log.jsonl";
    run(missing, "Ada\n0\nn\n");
    missing.problemCount = 10;
    missing.settings.seed = 42;
    run(missing, "Ada\n" + repeated("100", 10) + "n\n", kSessionStart + 3600);
    const auto before = problemsToReview(*missing.problemLog, "Ada").problems;
    ASSERT_EQ(before.size(), 11U);

    // Additions only, from 11 to 20, none below zero: the subtractions wait,
    // the additions come back first as additions drawn from the range.
    DrillConfig adding = missing;
    adding.review = true;
    adding.settings = {11, 20, Operations::kAddOnly, true, 3U};
    const Session added = run(adding, "Ada\n" + repeated("100", 40) + "n\n", kSessionStart + 7200);
    const std::vector<std::string> asked = problemsAsked(added.output);
    ASSERT_EQ(asked.size(), 10U) << added.output;
    for (const std::string& problem : asked) {
        const std::size_t plus = problem.find("  +  ");
        ASSERT_NE(plus, std::string::npos) << problem;
        for (const double operand :
             {valueOf(problem.substr(0, plus)), valueOf(problem.substr(plus + 5))}) {
            EXPECT_GE(operand, 11.0 / 20 - 1e-9) << problem;
            EXPECT_LE(operand, 20.0 / 11 + 1e-9) << problem;
        }
    }
    EXPECT_NE(added.output.find("Test description: 10 problems, add mixed numbers, no negative "
                                "results, seed 3\n"),
              std::string::npos);
    const std::vector<ProblemEntry> lines = logged(*adding.problemLog);
    ASSERT_GT(lines.size(), 11U + 3U);
    for (std::size_t place = 11; place < 11 + 3; ++place) {
        ASSERT_TRUE(lines[place].forMiss.has_value()) << place;
        const auto stoodFor = std::find_if(
            before.begin(), before.end(),
            [&](const MissedProblem& miss) { return miss.line == *lines[place].forMiss; });
        ASSERT_NE(stoodFor, before.end());
        EXPECT_EQ(stoodFor->sign, '+');
    }
    for (const MissedProblem& miss : problemsToReview(*missing.problemLog, "Ada").problems) {
        if (miss.sign == '-') {
            EXPECT_NE(std::find(before.begin(), before.end(), miss), before.end());
        }
    }
    EXPECT_EQ(problemsToReview(*missing.problemLog, "Ada").problems.front(), before.front());
}

// Review's problems come from a generator of their own: the test's own
// problems for a seed never change, and with the same log the same
// problems come in the same order.
TEST(FeedbackCasesTest, TheSeedStillReproducesTheTest) {
    TempDir plainDir;
    DrillConfig plain;
    plain.settings.seed = 42;
    plain.recordsPath = plainDir.path() / "records.txt";
    const std::vector<std::string> own =
        problemsAsked(run(plain, "Ada\n" + repeated("x", 10) + "n\n").output);
    ASSERT_EQ(own.size(), 10U);

    TempDir dir;
    DrillConfig reviewing = plain;
    reviewing.review = true;
    reviewing.recordsPath = dir.path() / "records.txt";
    reviewing.problemLog = dir.path() / "log.jsonl";
    const std::string wrongs = repeated("100", 10);
    const Session first = run(reviewing, "Ada\n" + wrongs + repeated("100", 30) + "n\n");
    EXPECT_EQ(problemsAsked(first.output), own);

    // Three earlier misses stand in for problems 1 to 3; the rest are the
    // seed's own. The same log gives the same problems again.
    const std::string log = readFile(*reviewing.problemLog);
    std::vector<std::string> seen[2];
    for (std::vector<std::string>& asked : seen) {
        std::ofstream(*reviewing.problemLog, std::ios::binary | std::ios::trunc) << log;
        asked = problemsAsked(run(reviewing, "Ada\n" + wrongs + "\n").output);
    }
    ASSERT_EQ(seen[0].size(), 10U);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(std::vector<std::string>(seen[0].begin() + 3, seen[0].end()),
              std::vector<std::string>(own.begin() + 3, own.end()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(seen[0][i], own[i]);
    }
}

// The problems whose answers the log says were shown to the learner.
std::vector<std::string> shownIn(const std::filesystem::path& log) {
    std::vector<std::string> shown;
    for (const ProblemEntry& line : logged(log)) {
        if (line.verdict != Verdict::kRight) {
            shown.push_back(line.problem);
        }
    }
    return shown;
}

// With the same seed again (a class's way of sharing a test), the problems
// that stand in for earlier misses were once the review problems of the run
// before, their answers shown (seed 101: 1 1/7 - 3, 1 1/9 + 1/9, 1/5 - 4). A
// stand-in is never a problem whose answer the learner has been shown, in
// this run or any before; the test's own problems still repeat.
TEST(FeedbackCasesTest, AStandInIsNeverAProblemWhoseAnswerWasShown) {
    TempDir dir;
    DrillConfig config;
    config.settings.seed = 101;
    config.review = true;
    config.recordsPath = dir.path() / "records.txt";
    config.problemLog = dir.path() / "log.jsonl";
    const std::string wrong = "Ada\n" + repeated("1", 40) + "n\n";
    const std::vector<std::string> own = problemsAsked(run(config, wrong).output);
    ASSERT_EQ(own.size(), 10U);
    for (int again = 0; again < 4; ++again) {
        const std::vector<std::string> shownBefore = shownIn(*config.problemLog);
        const std::vector<std::string> asked = problemsAsked(run(config, wrong).output);
        ASSERT_EQ(asked.size(), 10U);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(std::count(shownBefore.begin(), shownBefore.end(), asked[i]), 0)
                << "run " << again << ": " << asked[i];
        }
        EXPECT_EQ(std::vector<std::string>(asked.begin() + 3, asked.end()),
                  std::vector<std::string>(own.begin() + 3, own.end()));
        if (again == 0) {
            for (const char* reviewedBefore : {"1 1/7  -  3", "1 1/9  +  1/9", "1/5  -  4"}) {
                EXPECT_EQ(std::count(asked.begin(), asked.end(), reviewedBefore), 0)
                    << reviewedBefore;
                EXPECT_EQ(std::count(shownBefore.begin(), shownBefore.end(), reviewedBefore), 1)
                    << reviewedBefore;
            }
        }
    }
}

TEST(FeedbackCasesTest, TheBannerNamesTheOperationsAndOneProblemIsSingular) {
    struct Case {
        Operations operations;
        std::string banner;
    };
    const Case cases[] = {
        {Operations::kBoth, "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n"},
        {Operations::kAddOnly, "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n"},
        {Operations::kSubtractOnly,
         "SUBTRACT FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        DrillConfig config;
        config.problemCount = 1;
        config.settings.operations = c.operations;
        config.settings.seed = 7;
        config.recordsPath = dir.path() / "records.txt";
        const Session session = run(config, "Ada\nx\nn\n");
        EXPECT_NE(session.output.find("\n\n" + c.banner + "\n"), std::string::npos);
        EXPECT_NE(session.output.find("Test description: 1 problem, "), std::string::npos);
        EXPECT_TRUE(session.records.find("\n1 problem, ") != std::string::npos) << session.records;
    }
}

}  // namespace
}  // namespace mixdrill
