#include "history/skill_stats.h"

#include <algorithm>

#include "history/logged_answer.h"

namespace mixdrill {
namespace {

// The entry for `key`, made when there is none.
template <typename Map>
typename Map::mapped_type& entryFor(Map& map, std::string_view key) {
    auto found = map.find(key);
    if (found == map.end()) {
        found = map.emplace(std::string(key), typename Map::mapped_type{}).first;
    }
    return found->second;
}

std::vector<SkillStats::Counted> mostFrequent(std::vector<SkillStats::Counted> ranked,
                                              std::size_t count) {
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    ranked.resize(std::min(count, ranked.size()));
    return ranked;
}

// Lower accuracy first; on a tie, the more answered, then byte order.
bool isWeaker(const SkillStats::Skill& a, const SkillStats::Skill& b) {
    const double aShare = a.second.share();
    const double bShare = b.second.share();
    if (aShare != bShare) {
        return aShare < bShare;
    }
    return a.second.answers != b.second.answers ? a.second.answers > b.second.answers
                                                : a.first < b.first;
}

}  // namespace

double SkillStats::Tally::share() const {
    return answers == 0 ? 0 : static_cast<double>(right) / static_cast<double>(answers);
}

int SkillStats::Tally::accuracy() const {
    return answers == 0 ? 0 : static_cast<int>((right * 200 + answers) / (answers * 2));
}

void SkillStats::add(const ProblemLine& answer) {
    const auto counts = firstAnswerIn(answer);
    if (!counts) {
        return;
    }
    ++answers_;
    for (const mixdrill::Skill skill : kAllSkills) {
        if (counts->counted.has(skill)) {
            count(wordOf(skill), counts->right.has(skill));
        }
    }
    if (answer.verdict == Verdict::kWrong && answer.mistakes.empty()) {
        ++entryFor(mistakes_, kOtherWrongAnswers);
    }
    for (const Mistake mistake : answer.mistakes) {
        ++entryFor(mistakes_, wordOf(mistake));
    }
    if (answer.verdict != Verdict::kRight) {
        ++entryFor(missed_, answer.problem);
    }
}

void SkillStats::count(std::string_view skill, bool right) {
    Tally& tally = entryFor(skills_, skill);
    ++tally.answers;
    tally.right += right ? 1 : 0;
}

std::vector<SkillStats::Skill> SkillStats::skills() const {
    std::vector<Skill> sorted(skills_.begin(), skills_.end());
    std::sort(sorted.begin(), sorted.end(), [](const Skill& a, const Skill& b) {
        const double aShare = a.second.share();
        const double bShare = b.second.share();
        return aShare != bShare ? aShare < bShare : a.first < b.first;
    });
    return sorted;
}

std::optional<SkillStats::Skill> SkillStats::weakest() const {
    std::optional<Skill> weakest;
    for (const auto& skill : skills_) {
        const Tally& tally = skill.second;
        if (tally.answers < kFewestForWeakest || tally.accuracy() >= kWeakBelow) {
            continue;
        }
        if (!weakest || isWeaker(skill, *weakest)) {
            weakest = skill;
        }
    }
    return weakest;
}

std::vector<SkillStats::Counted> SkillStats::topMistakes(std::size_t count) const {
    return mostFrequent({mistakes_.begin(), mistakes_.end()}, count);
}

std::vector<SkillStats::Counted> SkillStats::mostMissed(std::size_t count) const {
    std::vector<Counted> counted;
    for (const auto& [problem, times] : missed_) {
        if (times > 1) {
            counted.emplace_back(problem, times);
        }
    }
    return mostFrequent(counted, count);
}

std::string weakestSkillText(const SkillStats& skills) {
    const auto weakest = skills.weakest();
    if (!weakest) {
        return "";
    }
    std::string text = weakest->first;
    text.append(" ").append(std::to_string(weakest->second.accuracy()));
    text.append("% of ").append(std::to_string(weakest->second.answers));
    return text;
}

}  // namespace mixdrill
