#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/answer_reader.h"

namespace mixdrill {

// What one learner's answers in the per-problem log show: how often each
// kind of problem was answered right, which mistakes were made, and which
// problems were missed. Only first answers count, as in the grade; a reply
// that was not a number says nothing about a skill and is left out.
class SkillStats {
public:
    struct Tally {
        std::int64_t answers = 0;
        std::int64_t right = 0;
        double share() const;  // right out of answers, 0 to 1
        // A whole percentage, rounded half up.
        int accuracy() const;
    };
    using Counted = std::pair<std::string, std::int64_t>;

    void add(const AnswerView& answer);

    std::int64_t answers() const { return answers_; }
    const std::map<std::string, Tally, std::less<>>& skills() const { return skills_; }
    // The skill with the lowest accuracy (the most answered on a tie), if
    // any was answered.
    std::optional<std::pair<std::string, Tally>> weakest() const;
    // The most frequent first, then in byte order; at most `count`.
    std::vector<Counted> topMistakes(std::size_t count) const;
    std::vector<Counted> mostMissed(std::size_t count) const;

private:
    std::int64_t answers_ = 0;
    std::map<std::string, Tally, std::less<>> skills_;
    std::map<std::string, std::int64_t, std::less<>> mistakes_;
    std::map<std::string, std::int64_t, std::less<>> missed_;
};

}  // namespace mixdrill
