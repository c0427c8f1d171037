#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// A learner's levels from their first answers in the per-problem log, by
// when each was given, whatever order the lines and logs are read in: the
// mastery model's record, kept up line by line in a fixed amount of memory.
class LearnerLevels {
public:
    // A line of the per-problem log; counted if it holds a first answer (see
    // firstAnswerIn).
    void add(const ProblemLine& line);
    // The same, with what the line counts for worked out already
    // (firstAnswerIn).
    void add(const ProblemLine& line, const std::optional<FirstAnswer>& answer);
    // Each skill's level and its answers counted, in the order of kAllSkills.
    SkillLevels levels() const { return record_.levels(); }
    const MasteryRecord& record() const { return record_; }
    // The mastery model's record of all the answers of these learners
    // together, by when they were given: a class's, for practice toward what
    // the class as a whole gets wrong lately.
    static MasteryRecord recordOf(const std::vector<const LearnerLevels*>& learners);

private:
    MasteryRecord record_;
    std::uint32_t read_ = 0;
};

}  // namespace mixdrill
