#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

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

    SkillWeeks() = default;
    // A copy or move finds its weeks anew: none of its own is remembered.
    SkillWeeks(const SkillWeeks& other) : weeks_(other.weeks_) {}
    SkillWeeks(SkillWeeks&& other) noexcept : weeks_(std::move(other.weeks_)) { other.forget(); }
    SkillWeeks& operator=(const SkillWeeks& other);
    SkillWeeks& operator=(SkillWeeks&& other) noexcept;
    ~SkillWeeks() = default;

    void add(const ProblemLine& answer);
    // The same, with what the line counts for worked out already
    // (firstAnswerIn).
    void add(const ProblemLine& answer, const std::optional<FirstAnswer>& counts);
    const Weeks& weeks() const { return weeks_; }

private:
    // Weeks found before, by their Monday: a learner's tests come in any
    // order of days, and the map's nodes are far apart in memory.
    struct Found {
        std::int64_t monday = 0;
        Tallies* week = nullptr;
    };
    static constexpr std::size_t kFoundSlots = 64;  // a school year's weeks
    // A learner of a few weeks has no table: they are found in the map.
    static constexpr std::size_t kWeeksBeforeTable = 8;
    using FoundTable = std::array<Found, kFoundSlots>;

    void forget() {
        week_ = nullptr;
        found_.reset();
    }
    Tallies& weekOf(std::int64_t monday);

    Weeks weeks_;
    // The week the last answer fell in: a learner's answers come week by week.
    std::int64_t monday_ = 0;
    Tallies* week_ = nullptr;
    std::unique_ptr<FoundTable> found_;
};

}  // namespace mixdrill
