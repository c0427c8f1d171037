#include "history/skill_stats.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "history/logged_answer.h"
#include "problems/review_rule.h"

namespace mixdrill {
namespace {

// Every problem text missed by any learner, each kept once and known by its
// number: a class misses the same few thousand problems over and over. A
// problem's numbers find its text's number in a cache first, where the
// text need only be compared, not hashed.
class ProblemTexts {
public:
    std::uint32_t numberOf(std::uint64_t numbers, std::string_view text) {
        Cached& cached = cache_.at(
            static_cast<std::size_t>((numbers * 0x9E3779B97F4A7C15ULL) >> (64U - kCacheBits)));
        if (cached.number != 0 && cached.numbers == numbers && texts_[cached.number - 1] == text) {
            return cached.number - 1;
        }
        const std::uint32_t number = numberOf(text);
        cached = {numbers, number + 1};
        return number;
    }
    const std::string& text(std::uint32_t number) const { return texts_.at(number); }

private:
    std::uint32_t numberOf(std::string_view text) {
        if (const auto found = numbers_.find(text); found != numbers_.end()) {
            return found->second;
        }
        const auto number = static_cast<std::uint32_t>(texts_.size());
        const std::string& kept = texts_.emplace_back(text);
        numbers_.emplace(kept, number);
        return number;
    }

    static constexpr unsigned kCacheBits = 16;
    struct Cached {
        std::uint64_t numbers = 0;
        std::uint32_t number = 0;  // plus 1; 0: empty
    };
    std::vector<Cached> cache_ = std::vector<Cached>(std::size_t{1} << kCacheBits);
    std::deque<std::string> texts_;  // stays in place as it grows
    std::unordered_map<std::string_view, std::uint32_t> numbers_;
};

ProblemTexts& problemTexts() {
    static ProblemTexts texts;
    return texts;
}

std::size_t slotFor(std::uint32_t text, std::size_t slots) {
    // Fibonacci hashing: the numbers come in runs, the slots spread.
    return static_cast<std::size_t>((text * 0x9E3779B97F4A7C15ULL) >> 32U) & (slots - 1);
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
    for (std::size_t i = 0; i < kSkillCount; ++i) {
        if (counts->counted.has(kAllSkills[i])) {
            ++skills_[i].answers;
            skills_[i].right += counts->right.has(kAllSkills[i]) ? 1 : 0;
        }
    }
    if (answer.verdict == Verdict::kWrong && answer.mistakes.empty()) {
        ++mistakes_[kMistakeCount];
    }
    for (const Mistake mistake : answer.mistakes) {
        ++mistakes_.at(static_cast<std::size_t>(mistake));
    }
    if (answer.verdict != Verdict::kRight) {
        countMissed(problemKey(answer.first, answer.sign, answer.second), answer.problem);
    }
}

void SkillStats::countMissed(std::uint64_t numbers, std::string_view problem) {
    if ((missedCount_ + 1) * 4 > missed_.size() * 3) {
        std::vector<MissedSlot> old(std::max<std::size_t>(16, missed_.size() * 2));
        old.swap(missed_);
        for (const MissedSlot& slot : old) {
            if (slot.text != 0) {
                std::size_t at = slotFor(slot.text, missed_.size());
                while (missed_[at].text != 0) {
                    at = (at + 1) & (missed_.size() - 1);
                }
                missed_[at] = slot;
            }
        }
    }
    const std::uint32_t text = problemTexts().numberOf(numbers, problem) + 1;
    std::size_t at = slotFor(text, missed_.size());
    while (missed_[at].text != 0 && missed_[at].text != text) {
        at = (at + 1) & (missed_.size() - 1);
    }
    if (missed_[at].text == 0) {
        missed_[at].text = text;
        ++missedCount_;
    }
    ++missed_[at].times;
}

std::vector<SkillStats::Skill> SkillStats::skills() const {
    std::vector<Skill> sorted;
    for (std::size_t i = 0; i < kSkillCount; ++i) {
        if (skills_[i].answers > 0) {
            sorted.emplace_back(std::string(wordOf(kAllSkills[i])), skills_[i]);
        }
    }
    std::sort(sorted.begin(), sorted.end(), [](const Skill& a, const Skill& b) {
        const double aShare = a.second.share();
        const double bShare = b.second.share();
        return aShare != bShare ? aShare < bShare : a.first < b.first;
    });
    return sorted;
}

std::optional<SkillStats::Skill> SkillStats::weakest() const {
    std::optional<Skill> weakest;
    for (const Skill& skill : skills()) {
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
    for (std::size_t i = 0; i < mistakes_.size(); ++i) {
        if (mistakes_[i] > 0) {
            made.emplace_back(i == kMistakeCount ? std::string(kOtherWrongAnswers)
                                                 : std::string(wordOf(static_cast<Mistake>(i))),
                              mistakes_[i]);
        }
    }
    return mostFrequent(std::move(made), count);
}

std::vector<SkillStats::Counted> SkillStats::mostMissed(std::size_t count) const {
    std::vector<Counted> counted;
    for (const MissedSlot& slot : missed_) {
        if (slot.times > 1) {
            counted.emplace_back(problemTexts().text(slot.text - 1), slot.times);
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
