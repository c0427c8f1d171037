/*
 * Matches each second try with the first answer read just before it and tallies whether the hint
 * led to a right reply. Lines must therefore arrive in log order within a problem.
 */
#include "history/hint_stats.h"

namespace mixdrill {

void HintStats::add(const ProblemLine& line, const std::optional<FirstAnswer>& counts) {
    if (!line.secondTry) {
        // Cleared even when the new line counts for nothing, so that a later second try is not
        // charged to an older problem.
        lastMissed_.reset();
        if (counts) {
            lastMissed_ = Missed{line.testKey, line.number, {}};
            for (const Skill skill : kAllSkills) {
                if (counts->counted.has(skill) && !counts->right.has(skill)) {
                    lastMissed_->skills.add(skill);
                }
            }
        }
        return;
    }
    if (line.review || !isAnswer(line.verdict)) {
        return;
    }
    const bool right = line.verdict == Verdict::kRight;
    const auto count = [right](Tally& tally) {
        ++tally.hints;
        tally.putRight += right ? 1 : 0;
    };
    count(total_);
    // The total has counted this try already; without its first answer, no skill can be charged. A
    // problem missed in two skills adds one to each.
    if (!lastMissed_ || lastMissed_->testKey != line.testKey ||
        lastMissed_->number != line.number) {
        return;
    }
    for (const Skill skill : kAllSkills) {
        if (lastMissed_->skills.has(skill)) {
            count(bySkill_[static_cast<std::size_t>(skill)]);
        }
    }
}

std::vector<HintStats::SkillTally> HintStats::skills() const {
    std::vector<SkillTally> listed;
    for (const Skill skill : kAllSkills) {
        const Tally& tally = bySkill_[static_cast<std::size_t>(skill)];
        if (tally.hints > 0) {
            listed.push_back({skill, tally});
        }
    }
    return listed;
}

}  // namespace mixdrill
