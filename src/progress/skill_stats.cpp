#include "progress/skill_stats.h"

#include <algorithm>

namespace mixdrill {
namespace {

std::vector<SkillStats::Counted> mostFrequent(const std::map<std::string, std::int64_t>& counts,
                                              std::size_t count) {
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

void SkillStats::add(const ProblemEntry& entry) {
    if (entry.review || entry.verdict == "not a number") {
        return;
    }
    const bool right = entry.verdict == "right";
    ++answers_;
    for (const std::string& skill : entry.skills) {
        Tally& tally = skills_[skill];
        ++tally.answers;
        tally.right += right ? 1 : 0;
    }
    if (!entry.mistake.empty()) {
        ++mistakes_[entry.mistake];
    }
    if (!right) {
        ++missed_[entry.problem];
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
