/*
 * Counts a learner's first answers into weekly tallies held in an ordered map. Two shortcuts spare
 * most searches of it: the week of the answer before, and a table of pointers that is made once
 * the map holds kWeeksBeforeTable weeks. Both point into the map's nodes, which stay in place as
 * weeks are added, so whatever replaces the map must call forget() as well.
 */
#include "history/skill_weeks.h"

#include "history/logged_answer.h"

namespace mixdrill {

SkillWeeks& SkillWeeks::operator=(const SkillWeeks& other) {
    if (this != &other) {
        weeks_ = other.weeks_;
        forget();
    }
    return *this;
}

SkillWeeks& SkillWeeks::operator=(SkillWeeks&& other) noexcept {
    weeks_ = std::move(other.weeks_);
    forget();
    // The nodes now belong to this object, so the other's old pointers would count its next
    // answers here.
    other.forget();
    return *this;
}

SkillWeeks::Tallies& SkillWeeks::weekOf(std::int64_t monday) {
    if (!found_ && weeks_.size() < kWeeksBeforeTable) {
        return weeks_[monday];
    }
    if (!found_) {
        found_ = std::make_unique<FoundTable>();
    }
    constexpr std::uint64_t kDaysAWeek = 7;
    // Weeks 64 apart share a slot: Mondays 4 and 452 both give slot 0, as 452 / 7 is 64. The later
    // one takes the slot over and the other is found in the map again, which is why the Monday is
    // compared too.
    Found& slot = (*found_)[static_cast<std::uint64_t>(monday) / kDaysAWeek % kFoundSlots];
    if (slot.week == nullptr || slot.monday != monday) {
        slot = {monday, &weeks_[monday]};
    }
    return *slot.week;
}

void SkillWeeks::add(const ProblemLine& answer) {
    add(answer, firstAnswerIn(answer));
}

void SkillWeeks::add(const ProblemLine& answer, const std::optional<FirstAnswer>& counts) {
    if (!counts) {
        return;
    }
    constexpr int kDaysAWeek = 7;
    const std::int64_t day = answer.started.daysSinceEpoch();
    if (week_ == nullptr || day < monday_ || day >= monday_ + kDaysAWeek) {
        // weekday() is 0 on Sunday: Monday starts the week.
        const int sinceMonday = (answer.started.weekday() + kDaysAWeek - 1) % kDaysAWeek;
        monday_ = day - sinceMonday;
        week_ = &weekOf(monday_);
    }
    Tallies& week = *week_;
    for (std::size_t i = 0; i < kSkillCount; ++i) {
        if (counts->counted.has(kAllSkills[i])) {
            ++week[i].answers;
            week[i].right += counts->right.has(kAllSkills[i]) ? 1 : 0;
        }
    }
}

}  // namespace mixdrill
