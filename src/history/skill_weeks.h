#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "history/skill_stats.h"
#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// One learner's first answers per skill week by week, each counted as
// SkillStats counts them (firstAnswerIn); a week runs from Monday, and an
// answer falls in the week of the day its test started.
class SkillWeeks {
public:
    // Each week's tally of each skill, in the order of kAllSkills, by the
    // day of the week's Monday since 1970-01-01.
    using Tallies = std::array<SkillStats::Tally, kSkillCount>;
    using Weeks = std::map<std::int64_t, Tallies>;

    void add(const ProblemLine& answer);
    // The same, with what the line counts for worked out already
    // (firstAnswerIn).
    void add(const ProblemLine& answer, const std::optional<FirstAnswer>& counts);
    const Weeks& weeks() const { return weeks_; }

private:
    Weeks weeks_;
};

}  // namespace mixdrill
