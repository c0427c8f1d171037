#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progress/learner_summary.h"

namespace mixdrill {

// The class as a whole, from its learners' first answers: what to re-teach
// first, how the class does in each skill, and which mistakes it makes.
struct ClassView {
    // A learner whose accuracy in a skill, as shown (a whole percentage), is
    // below this needs it taught again.
    static constexpr int kReteachBelow = 70;

    struct MistakeRow {
        std::string mistake;
        std::int64_t count = 0;
        std::int64_t learners = 0;  // how many make it
    };

    std::int64_t answers = 0;
    // Weakest first, as each learner's skills are.
    std::vector<SkillStats::Skill> skills;
    // The skills where most of the learners with at least
    // SkillStats::kFewestForWeakest answers in them are below kReteachBelow,
    // weakest first.
    std::vector<std::string> reteach;
    // The most frequent first, then in byte order.
    std::vector<MistakeRow> mistakes;

    // A learner's row of the learner-by-skill grid: a cell for each of
    // `skills`, in that order, empty under SkillStats::kFewestForWeakest
    // answers (too few to tell).
    struct GridRow {
        std::string learner;
        std::vector<std::optional<SkillStats::Tally>> cells;
    };
    // Every learner, sorted by name.
    std::vector<GridRow> grid;
};

ClassView classView(const LearnerSummary& summary);

}  // namespace mixdrill
