#include "progress/skill_weeks.h"

namespace mixdrill {

void SkillWeeks::add(const ProblemLine& answer) {
    constexpr int kDaysAWeek = 7;
    // weekday() is 0 on Sunday: Monday starts the week.
    const int sinceMonday = (answer.started.weekday() + kDaysAWeek - 1) % kDaysAWeek;
    weeks_[answer.started.daysSinceEpoch() - sinceMonday].add(answer);
}

}  // namespace mixdrill
