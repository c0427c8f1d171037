#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "problems/vocabulary.h"

namespace mixdrill {

// A learner's level in each skill, from their first answers, by when they
// were given.
//
// Credit, the one rule the levels, the accuracy and the counts of every
// skill share: a first answer (a reply to a problem of the test's own,
// before any hint, that is a number) counts for some skills, right or missed.
// - An answer of the right value counts right for every skill of its
//   problem; one of the wrong value counts missed for the skill its mistake
//   of value names, when the problem has that skill (see skillNamedBy), and
//   otherwise for every skill of its problem.
// - Writing answers in lowest terms counts for an answer whose form could be
//   wrong: missed for one in the wrong form (a right value in the wrong form,
//   or a wrong value that also shows a form mistake), right for a right
//   answer to a problem whose result has to be brought to lowest terms
//   (asksForLowestTerms). Other answers say nothing about it.
//
// Level: from an estimate of how likely the learner is to know the skill,
// kept up answer by answer in the order they were given (knowledge
// tracing): each counted answer, right or missed, is evidence, read with a
// chance kGuess of a right answer from a learner who does not know the
// skill and kSlip of a miss from one who does; after each answer the
// learner may have learnt it (kLearn). Before any answer the chance is
// kPriorKnown. Between days the learner forgets: on a skill's first answer
// of a later day the chance has fallen by half for each half-life gone by.
// The half-life starts at kHalfLifeKnownBefore days for a skill never
// missed, and at one day from its first miss (a skill learnt here); it
// doubles with each later day whose first answer on the skill is right, and
// goes back to one day on a miss there.
//   not started  none counted yet
//   practising   below kKnownForFamiliar
//   familiar     kKnownForFamiliar or more
//   mastered     kKnownForMastered or more
//   kept         it held: mastered when a later day began, its first
//                answer that day right (a delayed check), no miss since, a
//                half-life of kKeptHalfLife days or more, and familiar or
//                above
// A mastered skill not yet kept is due for a delayed check on the first day
// the estimate, forgetting, would fall to kKnownWhenDue: at least the day
// after its latest answer (a kept one comes back as practice finds its need). A check missed takes
// it back into practice (the half-life back to one day), and any miss takes kept away. Stuck:
// practising after kStuckAnswers counted answers since it was last at familiar or above (or since
// its first).
enum class Level { kNotStarted, kPractising, kFamiliar, kMastered, kKept };
inline constexpr std::size_t kLevelCount = 5;

// "not started", "practising", "familiar", "mastered", "kept".
std::string_view levelWord(Level level);
std::optional<Level> levelNamed(std::string_view word);

// What one first answer counts for (see firstAnswerOf): the skills it
// counts for, and of them those it counts right.
struct FirstAnswer {
    SkillSet counted;
    SkillSet right;

    friend bool operator==(const FirstAnswer&, const FirstAnswer&) = default;
};

// When an answer was given, as the history orders answers whatever order
// they are read in: by its test's start; answers of tests begun in the same
// second keep the order they were read in, which is the order they were
// given in for one log the drill appended to.
struct AnswerTime {
    std::int64_t started = 0;  // the test's start, as a sort key
    std::uint32_t read = 0;    // the order read in, among those of one record
    // The test's day, as days since 1970-01-01 (LocalTime::daysSinceEpoch);
    // kToday for an answer of this run.
    std::int32_t day = 0;

    static constexpr std::int32_t kToday = INT32_MAX;
    // After every answer read: one given in this run, today.
    static constexpr AnswerTime now() { return {INT64_MAX, UINT32_MAX, kToday}; }
    friend auto operator<=>(const AnswerTime&, const AnswerTime&) = default;
};

struct SkillLevel {
    SkillLevel() = default;
    SkillLevel(Level level, int answers, bool stuck = false,
               std::optional<std::int64_t> dueDay = std::nullopt)
        : level(level), answers(answers), stuck(stuck), dueDay(dueDay) {}

    Level level = Level::kNotStarted;
    int answers = 0;  // answers that counted for the skill, all of them
    // Many answers counted and no gain yet: see kStuckAnswers.
    bool stuck = false;
    // For a mastered skill, the day its next delayed check is due, as days
    // since 1970-01-01; none when nothing is due.
    std::optional<std::int64_t> dueDay;

    friend bool operator==(const SkillLevel&, const SkillLevel&) = default;
};
using SkillLevels = std::array<SkillLevel, kSkillCount>;

inline constexpr int kRecentAnswers = 10;
inline constexpr double kPriorKnown = 0.5;
inline constexpr double kGuess = 0.3;
inline constexpr double kSlip = 0.1;
inline constexpr double kLearn = 0.05;
inline constexpr double kKnownForFamiliar = 0.9;
inline constexpr double kKnownForMastered = 0.98;
inline constexpr double kKnownWhenDue = 0.9;
inline constexpr int kHalfLifeKnownBefore = 8;
inline constexpr int kKeptHalfLife = 8;
inline constexpr int kStuckAnswers = 15;

// The skill a mistake says is not yet done, on a problem with these skills:
// no regrouping says borrowing, no common denominator unlike denominators,
// the wrong sign a negative result, parts added or subtracted separately
// the problem's like or unlike denominators, and every form mistake writing
// answers in lowest terms. None for a mistake that names no skill (whole
// parts only, kNone), and for one that names a skill the problem does not
// have.
std::optional<Skill> skillNamedBy(Mistake mistake, SkillSet problemSkills);

// The levels, kept up answer by answer: each skill's latest kRecentAnswers
// counted answers by their time, and the estimate the answers before them
// left, so that answers read in any order give the levels of the order they
// were given in (an answer older than all those kept goes into that
// estimate in the order read); answers of one time keep the order added.
class MasteryRecord {
public:
    void add(const FirstAnswer& answer, AnswerTime when = AnswerTime::now());
    // The day of the answers added without a time (this run's), as days
    // since 1970-01-01; until it is set, the latest day of those read.
    void setToday(std::int64_t day) { today_ = day; }
    // The latest day of the answers read (0 before any).
    std::int64_t latestDay() const { return latestDay_; }
    // Takes in another record's answers, as if they had been added here
    // after its own: a class's record from its learners'.
    void merge(const MasteryRecord& other);
    SkillLevel levelOf(Skill skill) const;
    // How many of the skill's latest kRecentAnswers counted answers are right.
    int recentRight(Skill skill) const;
    SkillLevels levels() const;
    // The chance that the learner knows the skill on that day (days since
    // 1970-01-01), forgetting since its latest answer as the estimate says.
    double knownOn(Skill skill, std::int64_t day) const;

private:
    // The estimate of one skill, answer by answer.
    struct Estimate {
        float known = static_cast<float>(kPriorKnown);
        std::int32_t lastDay = 0;
        std::uint16_t sinceGain = 0;   // counted answers since familiar or above
        std::uint8_t halfLifeLog = 0;  // the half-life is 2^halfLifeLog days
        bool answered = false;
        bool missed = false;  // missed at least once: learnt here
        bool held = false;    // held on a delayed check, no miss since

        void step(bool right, std::int32_t day);
        double knownOn(std::int64_t day) const;
        int halfLife() const { return 1 << halfLifeLog; }
    };
    struct Outcome {
        AnswerTime when;
        bool right = false;
    };
    // The latest kRecentAnswers outcomes, oldest first, in 12 bytes each:
    // the day and the time of day of the test's start, the order read with
    // the outcome in its top bit; and the estimate the outcomes before them
    // left. An outcome's start is kept as day * kClocks + time of day, which
    // orders as the sort key does.
    struct Recent {
        static constexpr std::uint32_t kRight = 1U << 31;
        static constexpr std::int64_t kClocks = 1000000;  // hhmmss below it
        Estimate before;
        std::array<std::int32_t, kRecentAnswers> days{};
        std::array<std::int32_t, kRecentAnswers> clocks{};
        std::array<std::uint32_t, kRecentAnswers> readAndRight{};
        int size = 0;
        int answers = 0;
        Outcome at(int i) const;
        void put(int i, Outcome outcome);
    };
    void count(Recent& recent, Outcome outcome) const;
    std::int32_t dayOf(const Outcome& outcome) const;
    Estimate estimateOf(const Recent& recent) const;

    std::array<Recent, kSkillCount> skills_{};
    std::optional<std::int64_t> today_;
    std::int32_t latestDay_ = 0;  // the latest day of the answers read
    std::uint32_t read_ = 0;      // past the order of every answer added
};

}  // namespace mixdrill
