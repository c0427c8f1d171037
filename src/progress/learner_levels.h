#pragma once

#include <cstdint>
#include <vector>

#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// A learner's first answers as the mastery model takes them, no more
// (56 bytes each), so that their levels can be worked out in the order the
// answers were given, whatever order the logs were read in: a level goes by
// the latest answers, and a class's logs may be named in any order.
class LearnerLevels {
public:
    // A first answer of the per-problem log; review's and replies that were
    // not a number are left out, as in the accuracy per skill.
    void add(const ProblemLine& answer);
    // Each skill's level and its answers counted, in the order of kAllSkills.
    SkillLevels levels() const;

private:
    struct Kept {
        std::int64_t started = 0;  // the test's start, as a sort key
        SkillSet skills;
        Verdict verdict = Verdict::kWrong;
        MistakeList mistakes;
    };
    std::vector<Kept> answers_;
};

}  // namespace mixdrill
