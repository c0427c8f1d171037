/*
 * Estimates from right and missed answers how well each skill is known, and turns the estimate
 * into a level. add() passes the outcome for each counted skill to count(), which keeps the latest
 * few in order of time and folds the oldest into the estimate `before`. levelOf() and knownOn()
 * replay the kept ones on top of that estimate each time they are asked. An answer that arrives
 * late can thus still find its right place among those kept, but what has been folded in stays as
 * it is.
 */
#include "problems/mastery.h"

#include <algorithm>
#include <cmath>

#include "console/translation.h"
namespace mixdrill {
namespace {

// In the order of Level's values: levelWord() and levelNamed() convert between a level and its
// index here by a plain cast.
constexpr std::array<std::string_view, kLevelCount> kLevelWords = {
    N_("not started"), N_("practising"), N_("familiar"), N_("mastered"), N_("kept")};

std::size_t indexOf(Skill skill) {
    return static_cast<std::size_t>(skill);
}

// The order read, as kept: below the outcome's bit; the last value stands
// for an answer of this run, after every one read.
constexpr std::uint32_t kLastRead = (1U << 31) - 1;

// Past two months, a half-life says nothing more to a drill.
constexpr std::uint8_t kMostHalfLifeLog = 6;

constexpr std::uint8_t halfLifeLogOf(int days) {
    std::uint8_t log = 0;
    // The least power of two that is not below `days`: 5 days give 3, as 4 is too few and 8 is
    // enough; 1 day gives 0.
    while ((1 << log) < days) {
        ++log;
    }
    return log;
}

// The chance of knowing, after an answer that was right or missed, and the
// chance of learning the skill from the problem.
double afterAnswer(double known, bool right) {
    const double ifKnown = known * (right ? 1 - kSlip : kSlip);
    const double ifNot = (1 - known) * (right ? kGuess : 1 - kGuess);
    // Bayes' rule: of all the ways to get this answer, the share in which the skill was known. The
    // next line then moves part of the remainder, kLearn of it, over to known, after a miss as
    // well.
    const double seen = ifKnown / (ifKnown + ifNot);
    return seen + (1 - seen) * kLearn;
}

}  // namespace

std::string_view levelWord(Level level) {
    return kLevelWords.at(static_cast<std::size_t>(level));
}

std::optional<Level> levelNamed(std::string_view word) {
    const auto* const found = std::find(kLevelWords.begin(), kLevelWords.end(), word);
    if (found == kLevelWords.end()) {
        return std::nullopt;
    }
    return static_cast<Level>(found - kLevelWords.begin());
}

std::optional<Skill> skillNamedBy(Mistake mistake, SkillSet problemSkills) {
    std::optional<Skill> named;
    switch (mistake) {
        case Mistake::kNoRegrouping:
            named = Skill::kBorrowing;
            break;
        case Mistake::kNoCommonDenominator:
        case Mistake::kTopsNotRewritten:
            named = Skill::kUnlikeDenominators;
            break;
        case Mistake::kWrongSign:
            named = Skill::kNegativeResult;
            break;
        case Mistake::kPartsSeparately:
            // This mistake can be made with like or unlike denominators, so the problem's own
            // skills decide which one is named.
            named = problemSkills.has(Skill::kLikeDenominators) ? Skill::kLikeDenominators
                                                                : Skill::kUnlikeDenominators;
            break;
        case Mistake::kNotLowestTerms:
        case Mistake::kImproperFraction:
        case Mistake::kWholeAsFraction:
            // Every answer is written in some form: no problem lacks this one.
            return Skill::kLowestTerms;
        case Mistake::kWholePartsOnly:
        case Mistake::kNone:
            return std::nullopt;
    }
    // A skill the problem does not have is not blamed. For a mistake of value, skillsMissedBy()
    // then counts the miss against all the problem's skills.
    return named && problemSkills.has(*named) ? named : std::nullopt;
}

void MasteryRecord::Estimate::step(bool right, std::int32_t day) {
    // Only a later day brings forgetting or a longer half-life; more right answers on the same day
    // raise `known` alone.
    if (answered && day > lastDay) {
        // Taken before the forgetting below, so `held` depends on where the last answer left the
        // estimate, not on what remains of it today.
        const bool wasMastered = known >= kKnownForMastered;
        // Must come before halfLifeLog changes: the days gone by are forgotten at the half-life
        // that held during them.
        known = static_cast<float>(knownOn(day));
        if (right) {
            // One step of the log doubles the half-life, up to 2^6 = 64 days.
            halfLifeLog = std::min<std::uint8_t>(halfLifeLog + 1, kMostHalfLifeLog);
            held = held || wasMastered;
        } else {
            halfLifeLog = 0;
            held = false;
        }
    }
    if (!answered) {
        halfLifeLog = halfLifeLogOf(kHalfLifeKnownBefore);
    }
    // The first miss ever cuts the half-life to 2^0 = 1 day even on the day of the last answer,
    // and undoes the start given above to a skill known before. Later misses on the same day leave
    // it alone.
    if (!right && !missed) {
        missed = true;
        halfLifeLog = 0;
    }
    known = static_cast<float>(afterAnswer(known, right));
    held = held && right;
    // Counts the answers since the estimate was last at kKnownForFamiliar or above. It stops at
    // UINT16_MAX, as wrapping round to 0 would make a stuck skill look unstuck.
    sinceGain = known >= kKnownForFamiliar
                    ? 0
                    : static_cast<std::uint16_t>(std::min<int>(sinceGain + 1, UINT16_MAX));
    answered = true;
    // An answer dated before the last one must not move the day back, or the days between would be
    // forgotten twice.
    lastDay = std::max(lastDay, day);
}

double MasteryRecord::Estimate::knownOn(std::int64_t day) const {
    if (!answered || day <= lastDay) {
        return known;
    }
    // With a half-life of 4 days, 0.96 is down to 0.24 after 8 days. The stored estimate does not
    // change.
    return known * std::exp2(-static_cast<double>(day - lastDay) / halfLife());
}

void MasteryRecord::add(const FirstAnswer& answer, AnswerTime when) {
    if (when.read < kLastRead) {
        // One past the highest order read so far, so that merge() can number another record's
        // answers after these.
        read_ = std::max(read_, when.read + 1);
    }
    if (when.day != AnswerTime::kToday) {
        latestDay_ = std::max(latestDay_, when.day);
    }
    AnswerTime kept = when;
    if (when.started != INT64_MAX) {
        // The second remainder brings a negative time into range too: -1 gives kClocks - 1. With
        // `started` rebuilt from the day and this clock, put() can store the offset within the day
        // in 32 bits.
        const std::int64_t clock =
            (when.started % Recent::kClocks + Recent::kClocks) % Recent::kClocks;
        kept.started = std::int64_t{when.day} * Recent::kClocks + clock;
    }
    for (const Skill skill : kAllSkills) {
        if (answer.counted.has(skill)) {
            count(skills_.at(indexOf(skill)), {kept, answer.right.has(skill)});
        }
    }
}

// A class's: the answers before those kept are the weaker learner's.
void MasteryRecord::merge(const MasteryRecord& other) {
    // The other record's orders are shifted by this much, so at equal times its answers come after
    // the ones already here.
    const std::uint32_t after = read_;
    for (std::size_t skill = 0; skill < kSkillCount; ++skill) {
        Recent& recent = skills_.at(skill);
        const Recent& theirs = other.skills_.at(skill);
        if (theirs.before.answered &&
            (!recent.before.answered || theirs.before.known < recent.before.known)) {
            recent.before = theirs.before;
        }
        // count() adds one for each kept answer only, while theirs.answers also covers those
        // folded into their estimate. The total is therefore set from this saved number after the
        // loop.
        const int before = recent.answers;
        for (int i = 0; i < theirs.size; ++i) {
            Outcome outcome = theirs.at(i);
            if (outcome.when.read < kLastRead) {
                // Stops one short of kLastRead, which would turn an answer read from a log into
                // one of this run.
                outcome.when.read = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                    std::uint64_t{outcome.when.read} + after, kLastRead - 1));
            }
            count(recent, outcome);
        }
        recent.answers = before + theirs.answers;
    }
    read_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{after} + other.read_, kLastRead - 1));
    latestDay_ = std::max(latestDay_, other.latestDay_);
}

MasteryRecord::Outcome MasteryRecord::Recent::at(int i) const {
    const auto slot = static_cast<std::size_t>(i);
    // Undoes the packing of put(): the kRight bit is the outcome and the rest the order read.
    // INT32_MAX as a clock and kLastRead as an order stand for the widest values of their
    // full-size fields and are turned back into them, so that comparing times works as before.
    const std::uint32_t read = readAndRight.at(slot) & ~kRight;
    const std::int64_t started = clocks.at(slot) == INT32_MAX
                                     ? INT64_MAX
                                     : std::int64_t{days.at(slot)} * kClocks + clocks.at(slot);
    return {{started, read == kLastRead ? UINT32_MAX : read, days.at(slot)},
            (readAndRight.at(slot) & kRight) != 0};
}

void MasteryRecord::Recent::put(int i, Outcome outcome) {
    const auto slot = static_cast<std::size_t>(i);
    days.at(slot) = outcome.when.day;
    clocks.at(slot) = outcome.when.started == INT64_MAX
                          ? INT32_MAX
                          : static_cast<std::int32_t>(outcome.when.started -
                                                      std::int64_t{outcome.when.day} * kClocks);
    readAndRight.at(slot) = std::min(outcome.when.read, kLastRead) | (outcome.right ? kRight : 0U);
}

// An answer of the same time as one kept counts as the later of the two;
// the oldest kept, giving way, is taken into the estimate before them.
void MasteryRecord::count(Recent& recent, Outcome outcome) const {
    ++recent.answers;
    int from = 0;
    if (recent.size == kRecentAnswers) {
        // With the slots full, an answer older than all of them has no place left. It still
        // changes the estimate, but step() applies no forgetting if its day is not after the last
        // one folded in.
        if (outcome.when < recent.at(0).when) {
            // Older than every answer kept: into the estimate before them.
            recent.before.step(outcome.right, dayOf(outcome));
            return;
        }
        const Outcome oldest = recent.at(0);
        recent.before.step(oldest.right, dayOf(oldest));
        // Slot 0 is folded in and free. If there were three slots with times 10, 20 and 30, a new
        // 25 would fold in 10, move 20 to slot 0, go into slot 1 itself and leave 30 in slot 2.
        from = 1;
    }
    int at = 0;  // where it goes among those kept from `from` on
    for (int i = from; i < recent.size; ++i) {
        const Outcome kept = recent.at(i);
        if (outcome.when < kept.when) {
            break;
        }
        recent.put(i - from, kept);
        at = i - from + 1;
    }
    const int last = recent.size - from;
    // Runs from the end down so that, when there was still room, no answer is overwritten before
    // it has moved up. When slot 0 was freed, these answers are written back where they were.
    for (int i = recent.size - 1; i >= from + at; --i) {
        recent.put(i - from + 1, recent.at(i));
    }
    recent.put(at, outcome);
    recent.size = last + 1;
}

std::int32_t MasteryRecord::dayOf(const Outcome& outcome) const {
    if (outcome.when.day != AnswerTime::kToday) {
        return outcome.when.day;
    }
    // The day of an answer of this run is worked out at each use, so a kept one follows today_ if
    // that changes; folding it into `before` fixes the day. Without today_, the latest day added
    // stands in.
    const std::int64_t today = today_ ? *today_ : latestDay_;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(today, INT32_MIN, INT32_MAX - 1));
}

MasteryRecord::Estimate MasteryRecord::estimateOf(const Recent& recent) const {
    // A copy, so that replaying the kept answers does not count them into `before`, which would
    // take them twice on the next call.
    Estimate estimate = recent.before;
    for (int i = 0; i < recent.size; ++i) {
        const Outcome outcome = recent.at(i);
        estimate.step(outcome.right, dayOf(outcome));
    }
    return estimate;
}

int MasteryRecord::recentRight(Skill skill) const {
    const Recent& recent = skills_.at(indexOf(skill));
    int right = 0;
    for (int i = 0; i < recent.size; ++i) {
        right += recent.at(i).right ? 1 : 0;
    }
    return right;
}

SkillLevel MasteryRecord::levelOf(Skill skill) const {
    const Recent& recent = skills_.at(indexOf(skill));
    if (recent.answers == 0) {
        return {};
    }
    // The estimate is as the last answer left it. Days passed since then do not lower the level;
    // they show only in dueDay and knownOn().
    const Estimate estimate = estimateOf(recent);
    SkillLevel shown(Level::kPractising, recent.answers);
    // A held skill with a long enough half-life needs only kKnownForFamiliar, so it can rank as
    // kept while its estimate is below the bar for mastered. It is tested first for that reason,
    // and gets no due day here.
    const bool kept = estimate.held && estimate.halfLife() >= kKeptHalfLife &&
                      estimate.known >= kKnownForFamiliar;
    if (kept) {
        shown.level = Level::kKept;
    } else if (estimate.known >= kKnownForMastered) {
        shown.level = Level::kMastered;
        // The first whole day on which the estimate, forgetting, is down to
        // kKnownWhenDue.
        const double days = estimate.halfLife() * std::log2(estimate.known / kKnownWhenDue);
        // An estimate of twice kKnownWhenDue is due after one half-life, as log2(2) is 1. Part
        // days round up, and the due day is at least the day after the last answer.
        shown.dueDay = estimate.lastDay +
                       std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(days)));
    } else if (estimate.known >= kKnownForFamiliar) {
        shown.level = Level::kFamiliar;
    }
    shown.stuck = shown.level == Level::kPractising && estimate.sinceGain >= kStuckAnswers;
    return shown;
}

double MasteryRecord::knownOn(Skill skill, std::int64_t day) const {
    const Recent& recent = skills_.at(indexOf(skill));
    // Unlike levelOf(), this applies the forgetting from the last answer up to `day`; a day on or
    // before that answer gives the estimate unchanged.
    return estimateOf(recent).knownOn(day);
}

SkillLevels MasteryRecord::levels() const {
    SkillLevels levels{};
    for (const Skill skill : kAllSkills) {
        levels.at(indexOf(skill)) = levelOf(skill);
    }
    return levels;
}

}  // namespace mixdrill
