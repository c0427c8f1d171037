#include "records/problem_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace mixdrill {
namespace {

SkillSet skills(std::initializer_list<Skill> list) {
    SkillSet set;
    for (const Skill skill : list) {
        set.add(skill);
    }
    return set;
}

ProblemEntry entry(std::string learner, Fraction first, char sign, Fraction second, Verdict verdict,
                   std::string reply = "1") {
    ProblemEntry made;
    made.learner = std::move(learner);
    made.testStart = "2026-12-14T19:30:00+05:30";
    made.testId = 0x5be0c3a1f29d4e87U;
    made.place = 3;
    made.number = 3;
    made.first = first;
    made.sign = sign;
    made.second = second;
    made.problem = "1 1/2  +  2/3";
    made.answer = "2 1/6";
    made.reply = std::move(reply);
    made.verdict = verdict;
    made.mistake = verdict == Verdict::kWrong ? Mistake::kWholePartsOnly : Mistake::kNone;
    made.seconds = 12;
    made.skills = skills({Skill::kUnlikeDenominators, Skill::kRegrouping});
    return made;
}

// What the one reader makes of a line that has no padding of its own.
const ProblemLine* readLine(ProblemLogReader& reader, const std::string& line,
                            std::string& buffer) {
    buffer = line;
    buffer.resize(line.size() + ProblemLogReader::kPadding);
    return reader.read({buffer.data(), line.size()}, buffer.size());
}

TEST(ProblemLogTest, WhatIsWrittenReadsBackTheSame) {
    std::vector<ProblemEntry> cases = {
        entry("Ada", {3, 2}, '+', {2, 3}, Verdict::kRight),
        entry("Ada", {1, 4}, '-', {5, 1}, Verdict::kWrong, "  -1 1/4 and more"),
        entry("Zo\xC3\xAB \"q\" \\ \t\x7F", {3, 2}, '+', {2, 3}, Verdict::kNotANumber,
              std::string("\xFF\xFE\x01 3\0 4", 8)),
        entry("Zo\xEB", {99, 1}, '-', {9899, 99}, Verdict::kRightValueWrongForm, "Zo\xEB"),
        entry("", {1, 99}, '+', {1, 1}, Verdict::kWrong, ""),
    };
    cases[1].review = true;
    cases[1].number = 2;
    cases[1].place = 14;
    cases[1].forMiss = LineReference{"2026-12-14T19:30:00+05:30", 4, 0xFFFFFFFFFFFFFFFFU};
    // A miss on a line older than format 4, which had no identity.
    cases[2].forMiss = LineReference{"2026-12-01T08:00:00-03:00", 1, {}};
    cases[3].testId = 0;
    cases[4].skills = {};
    // As format 3 wrote it: no "test_id".
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong));
    cases.back().format = 3;
    cases.back().testId.reset();
    cases.back().forMiss = LineReference{"2026-12-01T08:00:00-03:00", 1, {}};
    // As format 2 wrote it: no "for_miss" either.
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kWrong));
    cases.back().format = 2;
    cases.back().testId.reset();
    cases.push_back(entry("Ada", {3, 2}, '-', {2, 3}, Verdict::kCutShort, "1,5"));
    for (const Mistake mistake :
         {Mistake::kPartsSeparately, Mistake::kNoCommonDenominator, Mistake::kNoRegrouping,
          Mistake::kWrongSign, Mistake::kNotLowestTerms, Mistake::kImproperFraction,
          Mistake::kWholeAsFraction}) {
        cases.push_back(entry("Ben", {7, 10}, '+', {5, 4}, Verdict::kWrong));
        cases.back().mistake = mistake;
    }
    cases.back().skills = skills({Skill::kLikeDenominators, Skill::kNegativeResult,
                                  Skill::kWholeNumberOperand, Skill::kWholeNumberResult});
    ProblemLogReader reader;
    std::string buffer;
    for (const ProblemEntry& written : cases) {
        const std::string line = formatProblemEntry(written);
        ASSERT_TRUE(line.ends_with("}\n")) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_EQ(parseProblemEntry(line), written) << line;
        const ProblemLine* read = readLine(reader, line.substr(0, line.size() - 1), buffer);
        ASSERT_NE(read, nullptr) << line;
        EXPECT_EQ(read->entry(), written) << line;
        EXPECT_EQ(read->started.isoText(), "2026-12-14T19:30:00") << line;
    }
}

// What a drill that may append but not read leaves when the log ended
// mid-line: the entry is read, the fragment before it is not.
TEST(ProblemLogTest, FindsAnEntryGluedToAFragment) {
    const ProblemEntry written = entry("Zed", {3, 2}, '+', {2, 3}, Verdict::kRight);
    std::string line = formatProblemEntry(written);
    line.pop_back();
    EXPECT_EQ(parseProblemEntry(R"({"format":2,"learner":"Ada","test_st)" + line), written);
    EXPECT_EQ(parseProblemEntry("junk" + line), written);
    EXPECT_EQ(parseProblemEntry(R"({"format":2,"learner":"Ada","test_st)"), std::nullopt);
}

TEST(ProblemLogTest, ReadsLinesOfTheFirstFormat) {
    // As the drill wrote them before the format had a version: no place,
    // seconds as 7.0, the exact bytes of a reply at the end.
    const std::string line =
        R"({"learner":"Zo\u00eb","test_start":"2026-12-06T09:00:00+00:00","number":1,)"
        R"("first":{"numerator":2,"denominator":5},"sign":"-","second":{"numerator":2,)"
        R"("denominator":9},"problem":"2/5  -  2/9","answer":"8/45","reply":"8/4\ufffd",)"
        R"("verdict":"wrong","mistake":"","seconds":7.0,"skills":["unlike denominators"],)"
        R"("review":false,"reply_hex":"382f34e9"})";
    const auto read = parseProblemEntry(line);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->format, 1);
    EXPECT_EQ(read->learner, "Zo\xC3\xAB");
    EXPECT_EQ(read->place, std::nullopt);
    EXPECT_EQ(read->seconds, 7);
    EXPECT_EQ(read->reply, "8/4\xE9");
    EXPECT_EQ(read->verdict, Verdict::kWrong);
    EXPECT_EQ(read->skills, skills({Skill::kUnlikeDenominators}));
}

// Each case breaks one thing in a good line; the reader must pass over it,
// since the drill would compute with it (a zero denominator divides by
// zero; a huge numerator overflows).
TEST(ProblemLogTest, PassesOverLinesThatAreNotValidForTheDrill) {
    const std::string good = formatProblemEntry(entry("Ada", {3, 2}, '+', {2, 3}, Verdict::kRight));
    ASSERT_TRUE(parseProblemEntry(good).has_value());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        const std::size_t at = good.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? std::string()
                                       : good.substr(0, at) + to + good.substr(at + from.size());
    };
    const std::string first = R"("first":{"numerator":3,"denominator":2})";
    const std::string broken[] = {
        replaced(first, R"("first":{"numerator":1,"denominator":0})"),
        replaced(first, R"("first":{"numerator":2147483647,"denominator":2})"),
        replaced(first, R"("first":{"numerator":3,"denominator":100})"),
        replaced(first, R"("first":{"numerator":2,"denominator":4})"),
        replaced(first, R"("first":{"numerator":-3,"denominator":2})"),
        replaced(first, R"("first":{"numerator":0,"denominator":2})"),
        replaced(first, R"("first":{"numerator":100,"denominator":1})"),
        replaced(first, R"("first":{"numerator":1.5,"denominator":2})"),
        replaced(first, R"("first":{"numerator":1e400,"denominator":2})"),
        replaced(first, R"("first":{"numerator":3,"denominator":2,"x":1})"),
        replaced(first, R"("first":[3,2])"),
        replaced(first, R"("first":{"top":3,"denominator":2})"),
        replaced(first, R"("first":{"numerator":3,"bottom":2})"),
        replaced(R"("sign":"+")", R"("sign":"*")"),
        replaced(R"("verdict":"right")", R"("verdict":"nearly")"),
        replaced(R"("mistake":"")", R"("mistake":"a new one")"),
        replaced(R"("regrouping")", R"("regrouping","juggling")"),
        replaced(R"("format":4)", R"("format":5)"),
        replaced(R"("format":4)", R"("format":3)"),  // "test_id" needs format 4
        replaced(R"("format":4)", R"("format":2)"),  // "for_miss" needs format 3
        replaced(R"("format":4,)", ""),              // a place needs a format that has one
        replaced(R"(,"for_miss":null)", ""),
        replaced(R"(,"test_id":"5be0c3a1f29d4e87")", ""),
        replaced(R"("5be0c3a1f29d4e87")", R"("5be0c3a1f29d4e8")"),
        replaced(R"("5be0c3a1f29d4e87")", R"("5be0c3a1f29d4e870")"),
        replaced(R"("5be0c3a1f29d4e87")", R"("5BE0C3A1F29D4E87")"),
        replaced(R"("5be0c3a1f29d4e87")", R"("5be0c3a1f29d4e8g")"),
        replaced(R"("5be0c3a1f29d4e87")", R"(6620287146373565063)"),
        replaced(R"("5be0c3a1f29d4e87")", R"(null)"),
        // In format 4 the miss's test_id is there, a string or null.
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","place":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":"x",)"
                 R"("place":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":null,)"
                 R"("place":1,"x":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"yesterday","test_id":null,"place":1})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":null,)"
                 R"("place":0})"),
        replaced(R"("for_miss":null)",
                 R"("for_miss":{"test_start":"2026-12-14T19:30:00+05:30","test_id":null})"),
        replaced(R"("for_miss":null)", R"("for_miss":4)"),
        replaced(R"("place":3,)", ""),
        replaced(R"("place":3)", R"("place":0)"),
        replaced(R"("number":3)", R"("number":0)"),
        replaced(R"("number":3)", R"("number":101)"),
        replaced(R"("seconds":12)", R"("seconds":-1)"),
        replaced(R"("test_start":"2026-12-14T19:30:00+05:30")", R"("test_start":"yesterday")"),
        replaced(R"("test_start":"2026-12-14T19:30:00+05:30")",
                 R"("test_start":"2026-02-31T19:30:00+05:30")"),
        replaced(R"("reply":"1")", R"("reply":"1","reply_hex":"3")"),
        replaced(R"("learner":"Ada")", R"("learner":"Ada","learner_hex":"zz")"),
        replaced(R"("learner":"Ada")", R"("learner":"Ada","learner":"Ben")"),
        replaced(R"("learner":"Ada")", R"("pupil":"Ada")"),
        replaced(R"("learner":"Ada")", R"("learner":7)"),
        replaced(R"("review":false)", R"("review":0)"),
        replaced(R"(,"review":false)", ""),
        "",
        "[]",
        "{not json",
        good.substr(0, good.size() / 2),
    };
    for (const std::string& line : broken) {
        EXPECT_EQ(parseProblemEntry(line), std::nullopt) << line;
    }
}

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
