#include "progress/skill_stats.h"

#include <algorithm>

namespace mixdrill {
namespace {

// The entry for `key`, made when there is none; looked up without a copy.
template <typename Value>
Value& entryFor(std::map<std::string, Value, std::less<>>& map, std::string_view key) {
    auto found = map.find(key);
    if (found == map.end()) {
        found = map.emplace(std::string(key), Value{}).first;
    }
    return found->second;
}

std::vector<SkillStats::Counted> mostFrequent(
    const std::map<std::string, std::int64_t, std::less<>>& counts, std::size_t count) {
    std::vector<SkillStats::Counted> ranked(counts.begin(), counts.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    ranked.resize(std::min(count, ranked.size()));
    return ranked;
}

}  // namespace

double SkillStats::Tally::share() const {
    return answers == 0 ? 0 : static_cast<double>(right) / static_cast<double>(answers);
}

int SkillStats::Tally::accuracy() const {
    return answers == 0 ? 0 : static_cast<int>((right * 200 + answers) / (answers * 2));
}

void SkillStats::add(const AnswerView& answer) {
    if (answer.review || answer.verdict == "not a number") {
        return;
    }
    const bool right = answer.verdict == "right";
    ++answers_;
    for (const std::string_view skill : answer.skills) {
        Tally& tally = entryFor(skills_, skill);
        ++tally.answers;
        tally.right += right ? 1 : 0;
    }
    if (!answer.mistake.empty()) {
        ++entryFor(mistakes_, answer.mistake);
    }
    if (!right) {
        ++entryFor(missed_, answer.problem);
    }
}

std::optional<std::pair<std::string, SkillStats::Tally>> SkillStats::weakest() const {
    const auto found =
        std::min_element(skills_.begin(), skills_.end(), [](const auto& a, const auto& b) {
            const double aShare = a.second.share();
            const double bShare = b.second.share();
            return aShare != bShare ? aShare < bShare : a.second.answers > b.second.answers;
        });
    if (found == skills_.end()) {
        return std::nullopt;
    }
    return *found;
}

std::vector<SkillStats::Counted> SkillStats::topMistakes(std::size_t count) const {
    return mostFrequent(mistakes_, count);
}

std::vector<SkillStats::Counted> SkillStats::mostMissed(std::size_t count) const {
    return mostFrequent(missed_, count);
}

}  // namespace mixdrill
