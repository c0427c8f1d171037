#pragma once

#include <array>
#include <cstdint>

#include "problems/vocabulary.h"
#include "records/problem_log.h"

namespace mixdrill {

// How often a hint led one learner to a right second try: in all, and for
// each skill of the problems hinted. Each second try judged counts once; a
// reply asked again as unreadable during it is left out, as it was no try.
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

    // Counts a second try; any other line is left alone.
    void add(const ProblemLine& line);

    const Tally& total() const { return total_; }
    // The skills any hinted problem exercised, in the order of kAllSkills.
    std::vector<SkillTally> skills() const;

private:
    Tally total_;
    std::array<Tally, kSkillCount> bySkill_{};
};

}  // namespace mixdrill
