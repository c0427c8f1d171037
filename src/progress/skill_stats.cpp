/*
 * Tallies a learner's first answers by skill, by mistake and by missed problem as add() receives
 * them. The tallies lie unsorted in short lists searched from the front, and the queries rank
 * copies, so asking never disturbs the counting. The list of missed problems is bounded, which
 * makes its counts estimates once it is full.
 */
#include "progress/skill_stats.h"

#include <algorithm>

namespace mixdrill {
namespace {

// The entry for `key`, made when there is none.
template <typename Value>
Value& entryFor(std::vector<std::pair<std::string, Value>>& list, std::string_view key) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& entry) { return entry.first == key; });
    if (found == list.end()) {
        list.emplace_back(std::string(key), Value{});
        // The reference holds only until the next entry is added, which may move the list.
        return list.back().second;
    }
    return found->second;
}

std::vector<SkillStats::Counted> mostFrequent(std::vector<SkillStats::Counted> ranked,
                                              std::size_t count) {
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        // Equal counts fall back to the name, so the order doesn't depend on which was met first:
        // b 3, a 3, c 5 gives c, a, b.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    ranked.resize(std::min(count, ranked.size()));
    return ranked;
}

}  // namespace

double SkillStats::Tally::share() const {
    return answers == 0 ? 0 : static_cast<double>(right) / static_cast<double>(answers);
}

int SkillStats::Tally::accuracy() const {
    // Adding half the divisor before dividing rounds half up in whole numbers: 1 of 8 is (200 + 8)
    // / 16 = 13.
    return answers == 0 ? 0 : static_cast<int>((right * 200 + answers) / (answers * 2));
}

void SkillStats::add(const ProblemLine& answer) {
    if (answer.review || !isAnswer(answer.verdict)) {
        return;
    }
    const bool right = answer.verdict == Verdict::kRight;
    ++answers_;
    // One answer counts towards every skill it has, so the skills' answers can add up to more than
    // answers_.
    for (const mixdrill::Skill skill : kAllSkills) {
        if (answer.skills.has(skill)) {
            Tally& tally = entryFor(skills_, wordOf(skill));
            ++tally.answers;
            tally.right += right ? 1 : 0;
        }
    }
    if (answer.mistake != Mistake::kNone) {
        ++entryFor(mistakes_, wordOf(answer.mistake));
    }
    if (!right) {
        addMissed(answer.problem);
    }
}

void SkillStats::addMissed(std::string_view problem) {
    const std::size_t hash = std::hash<std::string_view>{}(problem);
    for (Missed& missed : missed_) {
        // The hash is compared first, so that texts are compared only when they probably match.
        if (missed.hash == hash && missed.problem == problem) {
            ++missed.count;
            return;
        }
    }
    if (missed_.size() < kTracked) {
        missed_.push_back({hash, std::string(problem), 1});
        return;
    }
    // When the list is full, a new problem replaces the least missed and takes over its count plus
    // one: a least count of 4 becomes 5. The newcomer may have been dropped earlier, so its count
    // can be too high but never too low, and a problem missed often keeps its place.
    Missed& least =
        *std::min_element(missed_.begin(), missed_.end(),
                          [](const Missed& a, const Missed& b) { return a.count < b.count; });
    least = {hash, std::string(problem), least.count + 1};
}

std::vector<SkillStats::Skill> SkillStats::skills() const {
    auto sorted = skills_;
    std::sort(sorted.begin(), sorted.end(),
              [](const Skill& a, const Skill& b) { return a.first < b.first; });
    return sorted;
}

std::optional<SkillStats::Skill> SkillStats::weakest() const {
    const auto found =
        std::min_element(skills_.begin(), skills_.end(), [](const Skill& a, const Skill& b) {
            // Unrounded shares are compared: 2 of 3 and 67 of 100 both show as 67%, yet 2 of 3 is
            // the weaker. At equal shares, 5 of 10 comes before 1 of 2, and the name settles what
            // is left.
            const double aShare = a.second.share();
            const double bShare = b.second.share();
            if (aShare != bShare) {
                return aShare < bShare;
            }
            return a.second.answers != b.second.answers ? a.second.answers > b.second.answers
                                                        : a.first < b.first;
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
    std::vector<Counted> counted;
    counted.reserve(missed_.size());
    for (const Missed& missed : missed_) {
        counted.emplace_back(missed.problem, missed.count);
    }
    return mostFrequent(counted, count);
}

}  // namespace mixdrill
