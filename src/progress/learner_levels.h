#pragma once

#include <cstdint>
#include <vector>

#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// A learner's first answers as the mastery model takes them (40 bytes
// each, and the mistakes of a wrong one), so that their levels can be worked out in the order the
// answers were given, whatever order the logs were read in: a level goes by
// the latest answers, and a class's logs may be named in any order.
class LearnerLevels {
public:
    // A line of the per-problem log, if it holds a first answer (see
    // firstAnswerIn: review's, second tries and replies that were not a
    // number hold none).
    void add(const ProblemLine& answer);
    // Each skill's level and its answers counted, in the order of kAllSkills.
    SkillLevels levels() const;
    // The mastery model's record of all the answers of these learners
    // together, taken in the order their tests started: a class's, for
    // practice toward what the class as a whole gets wrong lately.
    static MasteryRecord recordOf(const std::vector<const LearnerLevels*>& learners);

private:
    struct Kept {
        std::int64_t started = 0;  // the test's start, as a sort key
        FirstAnswer answer;
    };
    std::vector<Kept> answers_;
};

}  // namespace mixdrill
