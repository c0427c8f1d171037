#pragma once

// A per-problem log entry for tests: a problem of the learner's, judged as
// given, on the third line of a test whose identity is fixed.

#include <string>
#include <utility>

#include "problems/problem.h"
#include "records/problem_log.h"

namespace mixdrill::testing {

inline ProblemEntry entry(std::string learner, Fraction first, char sign, Fraction second,
                          Verdict verdict, std::string reply = "1") {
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
    if (verdict == Verdict::kWrong) {
        made.mistakes = {Mistake::kWholePartsOnly};
    }
    made.seconds = 12;
    made.skills = skillsOf(first, sign, second);
    return made;
}

}  // namespace mixdrill::testing
