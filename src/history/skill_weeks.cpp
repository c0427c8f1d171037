#include "history/skill_weeks.h"

#include "history/logged_answer.h"

namespace mixdrill {

void SkillWeeks::add(const ProblemLine& answer) {
    add(answer, firstAnswerIn(answer));
}

void SkillWeeks::add(const ProblemLine& answer, const std::optional<FirstAnswer>& counts) {
    if (!counts) {
        return;
    }
    constexpr int kDaysAWeek = 7;
    // weekday() is 0 on Sunday: Monday starts the week.
    const int sinceMonday = (answer.started.weekday() + kDaysAWeek - 1) % kDaysAWeek;
    Tallies& week = weeks_[answer.started.daysSinceEpoch() - sinceMonday];
    for (std::size_t i = 0; i < kSkillCount; ++i) {
        if (counts->counted.has(kAllSkills[i])) {
            ++week[i].answers;
            week[i].right += counts->right.has(kAllSkills[i]) ? 1 : 0;
        }
    }
}

}  // namespace mixdrill
