#include "history/hint_stats.h"

namespace mixdrill {

void HintStats::add(const ProblemLine& line) {
    if (!line.secondTry || line.review || !isAnswer(line.verdict)) {
        return;
    }
    const bool right = line.verdict == Verdict::kRight;
    const auto count = [right](Tally& tally) {
        ++tally.hints;
        tally.putRight += right ? 1 : 0;
    };
    count(total_);
    for (const Skill skill : kAllSkills) {
        if (line.skills.has(skill)) {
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
