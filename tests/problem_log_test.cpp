#include "records/problem_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace mixdrill {
namespace {

ProblemEntry entry(std::string learner, Fraction first, char sign, Fraction second,
                   std::string verdict, std::string reply = "1") {
    ProblemEntry made;
    made.learner = std::move(learner);
    made.testStart = "2026-12-14T19:30:00+05:30";
    made.number = 3;
    made.first = first;
    made.sign = sign;
    made.second = second;
    made.problem = "1 1/2  +  2/3";
    made.answer = "2 1/6";
    made.reply = std::move(reply);
    made.verdict = std::move(verdict);
    made.mistake = made.verdict == "right" ? "" : "whole parts only";
    made.seconds = 12;
    made.skills = {"unlike denominators", "regrouping"};
    return made;
}

TEST(ProblemLogTest, WhatIsWrittenReadsBackTheSame) {
    const ProblemEntry cases[] = {
        entry("Ada", {3, 2}, '+', {2, 3}, "right"),
        entry("", {-1, 4}, '-', {5, 1}, "wrong", "  -1 1/4 and more"),
        entry("Zo\xC3\xAB \"q\" \\ \t", {3, 2}, '+', {2, 3}, "not a number", "\xFF\xFE\x01 3"),
    };
    for (const ProblemEntry& written : cases) {
        const std::string line = formatProblemEntry(written);
        ASSERT_TRUE(line.ends_with("}\n")) << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_EQ(parseProblemEntry(line), written) << line;
    }
    for (const std::string& notAnEntry :
         {std::string(""), std::string("[]"), std::string("{\"learner\":\"Ada\"}"),
          std::string("{not json")}) {
        EXPECT_EQ(parseProblemEntry(notAnEntry), std::nullopt) << notAnEntry;
    }
}

TEST(ProblemLogTest, AMissComesBackUntilAnsweredRightTwice) {
    const Fraction half{1, 2};
    const Fraction third{1, 3};
    const Fraction quarter{1, 4};
    const ProblemEntry lines[] = {
        entry("Ada", half, '+', third, "wrong"),
        entry("Ada", half, '-', quarter, "right value wrong form"),
        entry("Ben", third, '+', quarter, "wrong"),
        entry("Ada", half, '+', third, "right"),
        entry("Ada", third, '-', quarter, "not a number"),
        entry("Ada", half, '+', third, "right"),  // twice right: mastered
        entry("Ada", third, '+', third, "wrong"),
        entry("Ada", half, '-', quarter, "right"),  // once only
    };
    testing::TempDir dir;
    const auto path = dir.path() / "log.jsonl";
    {
        std::ofstream log(path, std::ios::binary);
        for (const ProblemEntry& line : lines) {
            log << formatProblemEntry(line);
        }
        log << "a line that is no entry\n";
    }
    EXPECT_EQ(problemsToReview(path, "Ada"),
              (std::vector<MissedProblem>{{half, '-', quarter}, {third, '+', third}}));
    EXPECT_EQ(problemsToReview(path, "Ben"), (std::vector<MissedProblem>{{third, '+', quarter}}));
    EXPECT_TRUE(problemsToReview(path, "Cy").empty());
    EXPECT_TRUE(problemsToReview(dir.path() / "missing.jsonl", "Ada").empty());
}

}  // namespace
}  // namespace mixdrill
