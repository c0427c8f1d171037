#include "quiz/review_planner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "problem_entry.h"
#include "problems/problem.h"
#include "records/problem_log.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::entry;

class ReviewQueueTest : public ::testing::Test {
protected:
    std::filesystem::path writeLog(const std::vector<std::string>& lines) {
        auto path = dir_.path() / "log.jsonl";
        std::ofstream log(path, std::ios::binary);
        for (const std::string& line : lines) {
            log << line;
        }
        return path;
    }

    testing::TempDir dir_;
};

// Entries of one test, placed 1, 2, 3... in order, as a given format wrote them.
std::vector<std::string> placedLines(std::vector<ProblemEntry> entries, int format) {
    std::vector<std::string> lines;
    std::int64_t place = 0;
    for (ProblemEntry& line : entries) {
        line.format = format;
        line.place = ++place;
        if (format < 4) {
            line.testId.reset();
        }
        lines.push_back(formatProblemEntry(line));
    }
    return lines;
}

const std::string kTestStart = "2026-12-14T19:30:00+05:30";

// Lines of formats 1 and 2 asked a miss again with its own numbers.
TEST_F(ReviewQueueTest, AMissComesBackUntilAnsweredRightTwice) {
    const Fraction half{1, 2};
    const Fraction third{1, 3};
    const Fraction quarter{1, 4};
    std::vector<std::string> lines = placedLines(
        {
            entry("Ada", half, '+', third, Verdict::kWrong),
            entry("Ada", half, '-', quarter, Verdict::kRightValueWrongForm),
            entry("Ben", third, '+', quarter, Verdict::kWrong),
            entry("Ada", half, '+', third, Verdict::kRight),
            entry("Ada", third, '-', quarter, Verdict::kNotANumber),
            entry("Ada", half, '+', third, Verdict::kRight),    // twice right: mastered
            entry("ada ", third, '+', third, Verdict::kWrong),  // the same learner
            entry("ADA", half, '-', quarter, Verdict::kRight),  // once only
            entry("Zo\xEB", half, '+', half, Verdict::kWrong),
        },
        2);
    lines.emplace_back("a line that is no entry\n");
    // The line that once stopped the drill: a zero denominator.
    lines.push_back(R"({"learner":"Ada","test_start":"2026-12-06T09:00:00+00:00","number":1,)"
                    R"("first":{"numerator":1,"denominator":0},"sign":"-","second":)"
                    R"({"numerator":2,"denominator":9},"problem":"1/0  -  2/9","answer":"?",)"
                    R"("reply":"0","verdict":"wrong","mistake":"","seconds":7.0,"skills":[],)"
                    R"("review":false})"
                    "\n");
    const auto path = writeLog(lines);
    const auto ada = problemsToReview(path, "Ada");
    EXPECT_EQ(ada.error, "");
    EXPECT_EQ(ada.problems, (std::vector<MissedProblem>{{half, '-', quarter, {kTestStart, 2, {}}},
                                                        {third, '+', third, {kTestStart, 7, {}}}}));
    EXPECT_EQ(problemsToReview(path, "  aDa").problems, ada.problems);
    EXPECT_EQ(problemsToReview(path, "Ben").problems,
              (std::vector<MissedProblem>{{third, '+', quarter, {kTestStart, 3, {}}}}));
    // A name that is not valid UTF-8 finds its own misses.
    EXPECT_EQ(problemsToReview(path, "Zo\xEB").problems,
              (std::vector<MissedProblem>{{half, '+', half, {kTestStart, 9, {}}}}));
    EXPECT_TRUE(problemsToReview(path, "Zo\xEF\xBF\xBD").problems.empty());
    EXPECT_TRUE(problemsToReview(path, "Cy").problems.empty());
    const auto missing = problemsToReview(dir_.path() / "missing.jsonl", "Ada");
    EXPECT_TRUE(missing.problems.empty());
    EXPECT_EQ(missing.error, "");
}

TEST_F(ReviewQueueTest, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const auto fifo = dir_.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto zeros = dir_.path() / "zeros";
    std::filesystem::create_symlink("/dev/zero", zeros);
    for (const auto& path : {fifo, zeros, dir_.path()}) {
        const auto queue = problemsToReview(path, "Ada");
        EXPECT_TRUE(queue.problems.empty()) << path;
        EXPECT_EQ(queue.error, "not a regular file") << path;
    }
}

TEST_F(ReviewQueueTest, AMissedAgainGoesToTheBack) {
    const Fraction half{1, 2};
    const Fraction third{1, 3};
    const auto path = writeLog(placedLines(
        {
            entry("Ada", half, '+', third, Verdict::kWrong),
            entry("Ada", third, '+', third, Verdict::kWrong),
            entry("Ada", half, '+', third, Verdict::kRight),
            entry("Ada", half, '+', third, Verdict::kWrong),
        },
        2));
    EXPECT_EQ(problemsToReview(path, "Ada").problems,
              (std::vector<MissedProblem>{{third, '+', third, {kTestStart, 2, {}}},
                                          {half, '+', third, {kTestStart, 1, {}}}}));
}

// Lines anyone could append: two misses on one line of one test, then
// answers to either. The later miss takes the line; the earlier one's
// numbers answer nothing. An index left to the earlier one once pointed
// past the table and stopped review at every start.
TEST_F(ReviewQueueTest, TwoMissesOnOneLineCannotStopReview) {
    const Fraction half{1, 2};
    const Fraction third{1, 3};
    const Fraction quarter{1, 4};
    const auto placed = [](ProblemEntry made, std::int64_t place) {
        made.format = 2;
        made.testId.reset();
        made.place = place;
        return formatProblemEntry(made);
    };
    struct Case {
        std::vector<std::string> lines;
        std::vector<MissedProblem> queue;
    };
    const Case cases[] = {
        // The second miss answered twice, then the first one's numbers.
        {{placed(entry("Ada", half, '+', third, Verdict::kWrong), 1),
          placed(entry("Ada", third, '+', quarter, Verdict::kWrong), 1),
          placed(entry("Ada", third, '+', quarter, Verdict::kRight), 2),
          placed(entry("Ada", third, '+', quarter, Verdict::kRight), 3),
          placed(entry("Ada", half, '+', third, Verdict::kRight), 4)},
         {}},
        {{placed(entry("Ada", half, '+', third, Verdict::kWrong), 1),
          placed(entry("Ada", third, '+', quarter, Verdict::kWrong), 1),
          placed(entry("Ada", third, '+', quarter, Verdict::kRight), 2),
          placed(entry("Ada", third, '+', quarter, Verdict::kRight), 3),
          placed(entry("Ada", half, '+', third, Verdict::kWrong), 4)},
         {{half, '+', third, {kTestStart, 4, {}}}}},
        // The earlier one's numbers do not answer the later miss.
        {{placed(entry("Ada", half, '+', third, Verdict::kWrong), 1),
          placed(entry("Ada", third, '+', quarter, Verdict::kWrong), 1),
          placed(entry("Ada", half, '+', third, Verdict::kRight), 2),
          placed(entry("Ada", half, '+', third, Verdict::kRight), 3)},
         {{third, '+', quarter, {kTestStart, 1, {}}}}},
    };
    for (const auto& [lines, queue] : cases) {
        EXPECT_EQ(problemsToReview(writeLog(lines), "Ada").problems, queue);
    }
}

// From format 3 a miss comes back as problems that stand for it, and only
// those answer it: it leaves the queue after two of them are right. A miss
// of format 1, which had no place, is found by its count in its test.
TEST_F(ReviewQueueTest, ProblemsThatStandForAMissAnswerIt) {
    const Fraction half{1, 2};
    const Fraction third{1, 3};
    const Fraction quarter{1, 4};
    const auto standingFor = [](ProblemEntry made, std::int64_t place) {
        made.forMiss = LineReference{kTestStart, place, {}};
        return made;
    };
    std::vector<std::string> lines = placedLines(
        {
            entry("Ada", half, '+', third, Verdict::kWrong),   // 1: missed
            entry("Ada", third, '+', third, Verdict::kWrong),  // 2: missed
            entry("Ada", half, '+', third, Verdict::kRight),   // its own numbers: no answer
            standingFor(entry("Ada", quarter, '+', third, Verdict::kRight), 1),
            standingFor(entry("Ada", third, '+', half, Verdict::kWrong), 2),    // 2 to the back
            standingFor(entry("Ada", quarter, '+', half, Verdict::kRight), 1),  // 1 mastered
            standingFor(entry("Ada", half, '+', half, Verdict::kRight), 99),    // no such miss
            standingFor(entry("Ada", quarter, '+', quarter, Verdict::kCutShort), 2),
            standingFor(entry("Ada", quarter, '+', quarter, Verdict::kRight), 2),  // once
        },
        3);
    // A test of format 1: its second line is a miss, answered twice since.
    const std::string older = "2026-12-01T09:00:00+00:00";
    for (const Verdict verdict : {Verdict::kRight, Verdict::kWrong}) {
        ProblemEntry line = entry("Ada", third, '-', quarter, verdict);
        line.testStart = older;
        line.format = 1;
        line.testId.reset();
        line.place.reset();
        std::string text = formatProblemEntry(line);
        text.erase(text.find(R"("format":1,)"), std::string_view(R"("format":1,)").size());
        lines.insert(lines.begin() + (verdict == Verdict::kRight ? 0 : 1), text);
    }
    for (int twice = 0; twice < 2; ++twice) {
        ProblemEntry line = entry("Ada", half, '-', third, Verdict::kRight);
        line.forMiss = LineReference{older, 2, {}};
        lines.push_back(formatProblemEntry(line));
    }
    const auto path = writeLog(lines);
    EXPECT_EQ(problemsToReview(path, "Ada").problems,
              (std::vector<MissedProblem>{{third, '+', third, {kTestStart, 2, {}}}}));
}

}  // namespace
}  // namespace mixdrill
