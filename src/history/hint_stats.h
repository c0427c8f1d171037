#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "problems/mastery.h"
#include "problems/vocabulary.h"
#include "records/problem_log.h"

namespace mixdrill {

// How often a hint led one learner to a right second try: in all, and for
// each skill its problem's first answer was counted missed in, by the one
// credit rule (firstAnswerIn), so that a hint is charged to the skills the
// accuracy and the levels charge the miss to. Each second try judged counts
// once; a reply asked again as unreadable during it is left out, as it was
// no try.
class HintStats {
public:
    struct Tally {
        std::int64_t hints = 0;     // second tries after a hint
        std::int64_t putRight = 0;  // of them right
        friend bool operator==(const Tally&, const Tally&) = default;
    };
    struct SkillTally {
        Skill skill;
        Tally tally;
        friend bool operator==(const SkillTally&, const SkillTally&) = default;
    };

    // Counts a second try, for the skills of the first answer to its
    // problem, the line read before it of its test and number; `counts` is
    // what `line` counts for (firstAnswerIn), kept for a second try to come.
    void add(const ProblemLine& line, const std::optional<FirstAnswer>& counts);

    const Tally& total() const { return total_; }
    // The skills any hinted problem exercised, in the order of kAllSkills.
    std::vector<SkillTally> skills() const;

private:
    // The latest first answer read, and the skills it was counted missed in.
    struct Missed {
        std::uint64_t testKey = 0;
        int number = 0;
        SkillSet skills;
    };

    Tally total_;
    std::optional<Missed> lastMissed_;
    std::array<Tally, kSkillCount> bySkill_{};
};

}  // namespace mixdrill
