/*
 * Turns one learner's answer lines into running tallies, and reads ranked figures out of them on
 * request. Each line passes through add, which updates the skill and mistake counters and, for a
 * reply not judged right, hands the problem to countMissed. Missed problems live in a hash table
 * of single words, the problem's packed code above its count, so the packing and unpacking
 * functions must mirror each other bit for bit. The queries change nothing: they copy the non-zero
 * tallies out, sort them and cut the lists to length.
 */
#include "history/skill_stats.h"

#include <algorithm>

#include "history/key_mix.h"
#include "history/logged_answer.h"

namespace mixdrill {
namespace {

// Equal counts fall back to the text, so the result does not depend on the order of the input,
// which for missed problems is hash order.
std::vector<SkillStats::Counted> mostFrequent(std::vector<SkillStats::Counted> ranked,
                                              std::size_t count) {
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // The smaller of the two sizes, since resizing to a larger count would pad the list with empty
    // entries.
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

// A problem whose operands a log can hold (denominators up to 99, whole
// parts up to 99: tops within 14 bits, bottoms within 7) in 43 bits.
constexpr unsigned kTopBits = 14;
constexpr unsigned kBottomBits = 7;

// The fields take 14 + 7 + 14 + 7 + 1 bits, the first numerator highest and the operation lowest.
// For 1/2 - 1/3 the code grows 1, 130, 2129921, 272629891, and ends as 545259783. A value wider
// than its field loses its high bits, so two problems would then share a code.
std::uint64_t missedCode(const Problem& problem) {
    const auto part = [](std::int64_t value, unsigned bits) {
        return static_cast<std::uint64_t>(value) & ((std::uint64_t{1} << bits) - 1);
    };
    std::uint64_t code = part(problem.first.numerator, kTopBits);
    code = code << kBottomBits | part(problem.first.denominator, kBottomBits);
    code = code << kTopBits | part(problem.second.numerator, kTopBits);
    code = code << kBottomBits | part(problem.second.denominator, kBottomBits);
    return code << 1U | (problem.operation == Operation::kSubtract ? 1U : 0U);
}

// Undoes missedCode from the low end: each take removes the bits it reads, so the calls must run
// in exactly the reverse of the packing order.
Problem problemOfCode(std::uint64_t code) {
    const auto take = [&code](unsigned bits) {
        const auto value = static_cast<std::int64_t>(code & ((std::uint64_t{1} << bits) - 1));
        code >>= bits;
        return value;
    };
    const Operation operation = take(1) != 0 ? Operation::kSubtract : Operation::kAdd;
    const std::int64_t secondBottom = take(kBottomBits);
    const std::int64_t secondTop = take(kTopBits);
    const std::int64_t firstBottom = take(kBottomBits);
    const std::int64_t firstTop = take(kTopBits);
    return {{firstTop, firstBottom}, operation, {secondTop, secondBottom}};
}

}  // namespace

double SkillStats::Tally::share() const {
    return answers == 0 ? 0 : static_cast<double>(right) / static_cast<double>(answers);
}

// Integer arithmetic that adds half a percent before dividing: 1 right of 8 gives (200 + 8) / 16 =
// 13, from 12.5.
int SkillStats::Tally::accuracy() const {
    return answers == 0 ? 0 : static_cast<int>((right * 200 + answers) / (answers * 2));
}

void SkillStats::add(const ProblemLine& answer) {
    add(answer, firstAnswerIn(answer));
}

void SkillStats::add(const ProblemLine& answer, const std::optional<FirstAnswer>& counts) {
    if (!counts) {
        return;
    }
    ++answers_;
    for (const mixdrill::Skill skill : kAllSkills) {
        // One answer can count for several skills, so the tallies may add up to more than
        // answers_. Credit for a skill that is not counted is ignored.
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
    // Wider than the test for kWrong above: any verdict but kRight counts the problem as missed.
    if (answer.verdict != Verdict::kRight) {
        countMissed(problemOf(answer.first, answer.sign, answer.second));
    }
}

void SkillStats::prefetch(const ProblemLine& answer) const {
    // An empty table has no slot to fetch, and its size less one would wrap around. The address is
    // where freeSlotFor starts probing, so the two must use the same hash and mask.
    if (answer.verdict != Verdict::kRight && !missed_.empty()) {
        const std::uint64_t code = missedCode(problemOf(answer.first, answer.sign, answer.second));
        __builtin_prefetch(&missed_[scrambled(code) & (missed_.size() - 1)]);
    }
}

void SkillStats::countMissed(const Problem& problem) {
    // Growing comes before the lookup, so that the reference taken below stays valid and the table
    // is never empty when probed. The first miss makes 16 slots; with 12 filled, the next call
    // doubles them.
    if ((missedCount_ + 1) * 4 > missed_.size() * 3) {
        std::vector<std::uint64_t> old(std::max<std::size_t>(16, missed_.size() * 2));
        old.swap(missed_);
        for (const std::uint64_t kept : old) {
            if (kept != 0) {
                // The whole word moves, count included; manyTimes_ is keyed by code and needs no
                // change.
                missed_[freeSlotFor(kept >> kTimesBits)] = kept;
            }
        }
    }
    const std::uint64_t code = missedCode(problem);
    std::uint64_t& slot = missed_[freeSlotFor(code)];
    if (slot == 0) {
        slot = code << kTimesBits;
        ++missedCount_;
    }
    // A full count stays at 2097151 and further misses go to manyTimes_, because one more
    // increment would carry into the code's bits. A new slot always leaves here with a count of at
    // least 1, so even code 0 differs from an empty slot.
    if ((slot & kMostTimes) == kMostTimes) {
        ++manyTimes_[code];
    } else {
        ++slot;
    }
}

// Needs a non-empty table of a power-of-two size. The loop ends because countMissed keeps a
// quarter of the slots empty, and entries are never removed, so no probe chain is cut.
std::size_t SkillStats::freeSlotFor(std::uint64_t code) const {
    const std::size_t mask = missed_.size() - 1;
    std::size_t at = scrambled(code) & mask;
    while (missed_[at] != 0 && missed_[at] >> kTimesBits != code) {
        at = (at + 1) & mask;
    }
    return at;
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
        // The limit uses the rounded percentage, while isWeaker ranks by the exact share: 179 of
        // 200 rounds to 90 and is passed over.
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
    for (const std::uint64_t slot : missed_) {
        const std::uint64_t code = slot >> kTimesBits;
        const auto many = manyTimes_.find(code);
        // The count in the slot and its excess add up to the true total. An empty slot also reads
        // as code 0, so the check of the whole word below is what leaves it out.
        const std::int64_t times = static_cast<std::int64_t>(slot & kMostTimes) +
                                   (many == manyTimes_.end() ? 0 : many->second);
        if (slot != 0 && times > 1) {
            counted.emplace_back(problemText(problemOfCode(code)), times);
        }
    }
    return mostFrequent(counted, count);
}

}  // namespace mixdrill
