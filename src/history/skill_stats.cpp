#include "history/skill_stats.h"

#include <algorithm>

#include "history/logged_answer.h"
#include "problems/review_rule.h"

namespace mixdrill {
namespace {

// A fast, well-spread mix of 64 bits (splitmix64's finaliser).
std::uint64_t scrambled(std::uint64_t value) {
    value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27U)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31U);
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
            Tally& tally = skills_.at(static_cast<std::size_t>(skill));
            ++tally.answers;
            tally.right += counts->right.has(skill) ? 1 : 0;
        }
    }
    if (answer.verdict == Verdict::kWrong && answer.mistakes.empty()) {
        ++mistakes_.at(static_cast<std::size_t>(Mistake::kNone));
    }
    for (const Mistake mistake : answer.mistakes) {
        ++mistakes_.at(static_cast<std::size_t>(mistake));
    }
    if (answer.verdict != Verdict::kRight) {
        countMissed(problemKey(answer.first, answer.sign, answer.second));
    }
}

void SkillStats::countMissed(std::uint64_t problem) {
    if ((missedCount_ + 1) * 4 > missed_.size() * 3) {
        std::vector<Missed> old(std::max<std::size_t>(16, missed_.size() * 2));
        old.swap(missed_);
        for (const Missed& kept : old) {
            if (kept.problem != 0) {
                std::size_t at = scrambled(kept.problem) & (missed_.size() - 1);
                while (missed_[at].problem != 0) {
                    at = (at + 1) & (missed_.size() - 1);
                }
                missed_[at] = kept;
            }
        }
    }
    std::size_t at = scrambled(problem) & (missed_.size() - 1);
    while (missed_[at].problem != 0 && missed_[at].problem != problem) {
        at = (at + 1) & (missed_.size() - 1);
    }
    if (missed_[at].problem == 0) {
        missed_[at].problem = problem;
        ++missedCount_;
    }
    ++missed_[at].times;
}

std::vector<SkillStats::Skill> SkillStats::counted() const {
    std::vector<Skill> counted;
    for (const mixdrill::Skill skill : kAllSkills) {
        const Tally& tally = skills_.at(static_cast<std::size_t>(skill));
        if (tally.answers > 0) {
            counted.emplace_back(wordOf(skill), tally);
        }
    }
    return counted;
}

std::vector<SkillStats::Skill> SkillStats::skills() const {
    std::vector<Skill> sorted = counted();
    std::sort(sorted.begin(), sorted.end(), [](const Skill& a, const Skill& b) {
        const double aShare = a.second.share();
        const double bShare = b.second.share();
        return aShare != bShare ? aShare < bShare : a.first < b.first;
    });
    return sorted;
}

std::optional<SkillStats::Skill> SkillStats::weakest() const {
    std::optional<Skill> weakest;
    for (const auto& skill : counted()) {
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
    std::vector<Counted> made;
    for (std::size_t i = 0; i < kMistakeCount; ++i) {
        if (mistakes_.at(i) > 0) {
            const auto mistake = static_cast<Mistake>(i);
            made.emplace_back(mistake == Mistake::kNone ? kOtherWrongAnswers : wordOf(mistake),
                              mistakes_.at(i));
        }
    }
    return mostFrequent(std::move(made), count);
}

std::vector<SkillStats::Counted> SkillStats::mostMissed(std::size_t count) const {
    std::vector<Counted> counted;
    for (const Missed& missed : missed_) {
        if (missed.times > 1) {
            counted.emplace_back(problemText(problemOfKey(missed.problem)), missed.times);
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
