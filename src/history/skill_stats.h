#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/translation.h"
#include "problems/mastery.h"
#include "problems/problem.h"
#include "records/problem_log.h"

namespace mixdrill {

// What one learner's answers in the per-problem log show: each skill's
// answers counted and those right, by the one credit rule the levels follow
// (see FirstAnswer), which mistakes were made, and which problems were
// missed. Only first answers count, as in the grade (not review's problems,
// nor a second try after a hint); a reply that was not a number says nothing
// about a skill and is left out.
class SkillStats {
public:
    struct Tally {
        std::int64_t answers = 0;
        std::int64_t right = 0;
        double share() const;  // right out of answers, 0 to 1
        // A whole percentage, rounded half up: the figure shown, and the one
        // every level and threshold is judged by, so that none contradicts it.
        int accuracy() const;
        friend bool operator==(const Tally&, const Tally&) = default;
    };
    using Counted = std::pair<std::string, std::int64_t>;

    void add(const ProblemLine& answer);
    // The same, with what the line counts for worked out already
    // (firstAnswerIn).
    void add(const ProblemLine& answer, const std::optional<FirstAnswer>& counts);

    // Starts fetching from memory where the line would be counted among
    // the problems missed: a learner's table is seldom in the caches, and
    // the fetch goes on while the line's other figures are counted.
    void prefetch(const ProblemLine& answer) const;

    std::int64_t answers() const { return answers_; }
    using Skill = std::pair<std::string, Tally>;
    // The fewest first answers a skill needs before its accuracy is taken
    // as a learner's weakest: fewer say too little.
    static constexpr std::int64_t kFewestForWeakest = 5;
    // The accuracy from which a skill is not called weak at all.
    static constexpr int kWeakBelow = 90;
    // Wrong answers whose mistake the drill could not name, as counted
    // among the mistakes, so that none is invisible.
    static constexpr std::string_view kOtherWrongAnswers = N_("other wrong answers");

    // Weakest first: by accuracy, then in byte order of the tag.
    std::vector<Skill> skills() const;
    // The skill with the lowest accuracy among those with at least
    // kFewestForWeakest answers and an accuracy under kWeakBelow (the most
    // answered on a tie), if any.
    std::optional<Skill> weakest() const;
    // The most frequent first, then in byte order; at most `count`.
    std::vector<Counted> topMistakes(std::size_t count) const;
    // The problems missed more than once, the most missed first, then
    // in byte order; at most `count`. A problem missed once is chance, not
    // a pattern, and is left out.
    std::vector<Counted> mostMissed(std::size_t count) const;

private:
    // The skills with answers counted, in the order of kAllSkills.
    std::vector<Skill> counted() const;

    std::int64_t answers_ = 0;
    // The reader lets only the words the drill knows through: a tally for
    // each, in the order of the vocabulary, and for wrong answers unnamed.
    std::array<Tally, kSkillCount> skills_{};
    std::array<std::int64_t, kMistakeCount> mistakes_{};  // kNone: unnamed

    // Each problem missed, with how often: exact, so that every count shown
    // is true, in 8 bytes a problem: an open-addressing table of the
    // problem's code above its count (its excess, past what the bits hold,
    // beside). A learner misses only so many different problems: no more
    // than the settings can draw.
    static constexpr unsigned kTimesBits = 21;
    static constexpr std::uint64_t kMostTimes = (std::uint64_t{1} << kTimesBits) - 1;
    void countMissed(const Problem& problem);
    std::size_t freeSlotFor(std::uint64_t code) const;
    std::vector<std::uint64_t> missed_;  // 0: an empty slot
    std::size_t missedCount_ = 0;
    std::unordered_map<std::uint64_t, std::int64_t> manyTimes_;
};

}  // namespace mixdrill
