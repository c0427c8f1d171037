#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "history/learner_history.h"
#include "progress/log_sources.h"
#include "records/local_time.h"
#include "records/problem_log.h"
#include "records/test_record.h"

namespace mixdrill {

// What the summary keeps of one learner's tests: a fixed amount, however
// many tests the logs hold, beside the learner's history from the
// per-problem log.
struct LearnerStats : LearnerHistory {
    static constexpr std::size_t kTrendLength = 20;
    static constexpr std::size_t kRecentLength = 50;

    // One test's place in time: by ending time, then by starting time, so
    // that the order the logs are named in matters only for tests that
    // began and ended in the same seconds; then by the order read.
    struct When {
        std::int64_t time = 0;
        std::int64_t started = 0;
        std::int64_t order = 0;
        friend auto operator<=>(const When&, const When&) = default;
    };
    struct RecentTest {
        When when;
        LocalTime started;
        LocalTime ended;
        int grade = 0;
        int score = 0;
        double seconds = 0;  // from start to end
        ProblemSettings settings;
    };
    // Settings some of the learner's tests were given, and how many.
    struct SettingsUsed {
        ProblemSettings settings;
        std::int64_t tests = 0;
    };

    std::int64_t tests = 0;
    // The days of the first and the last test, each by the day it started,
    // as the filter takes them.
    LocalTime first;
    LocalTime last;
    When latest;
    int latestGrade = 0;
    int latestScore = 0;
    int bestGrade = 0;
    int bestScore = 0;
    std::int64_t gradeSum = 0;
    double elapsedSum = 0;
    // Each set of settings the tests were given, seeds aside (see
    // sameProblemsDrawn), in the order first met: a grade on narrowed
    // settings is not one on the defaults.
    std::vector<SettingsUsed> settingsUsed;
    // The files the tests and answers kept came from.
    LearnerSources sources;

    void add(const TestRecord& record, std::int64_t order);

    // The mean grade, rounded to a whole percentage.
    int meanGrade() const;
    double meanSeconds() const;
    // The grades of the latest kTrendLength tests, oldest first.
    std::vector<int> trend() const;
    // The latest kRecentLength tests, oldest first.
    std::vector<RecentTest> recent() const;

private:
    void offerRecent(const RecentTest& test);
    void countSettings(const ProblemSettings& settings);

    // The latest kRecentLength tests, oldest first from oldestRecent_ on, in
    // a ring: a log read in time order only ever replaces the oldest.
    std::vector<RecentTest> recent_;
    std::size_t oldestRecent_ = 0;
    When oldestKept_;  // the oldest of recent_
};

// The whole class: every learner with tests, and how many more are known
// only from the per-problem log.
struct ClassTotals {
    std::int64_t learners = 0;
    std::int64_t untested = 0;
    std::int64_t notStarted = 0;  // on the class list, and in no log
    std::int64_t tests = 0;
    std::string firstDay;  // "" when there are no tests
    std::string lastDay;
    int meanGrade = 0;
    double meanSeconds = 0;
};

// Every learner's stats, one learner to each name as learnerKey folds it,
// shown by the spelling of their latest test.
class LearnerSummary {
public:
    using Learner = std::pair<std::string, LearnerStats>;

    // What is added next comes from the file at `path`, owned by `owner`
    // (none when that could not be told).
    void beginLog(std::string path, std::optional<uid_t> owner) {
        source_ = sources_.add(std::move(path), owner);
    }
    const LogSources& sources() const { return sources_; }

    void add(const TestRecord& record);
    void addAnswer(const ProblemLine& answer);

    // Sorted by name, in byte order: those with tests, and those known only
    // from the per-problem log.
    std::vector<const Learner*> learners() const;
    // Those with tests, sorted by name.
    std::vector<const Learner*> testedLearners() const;
    // The learner `name` is a spelling of, if any.
    const Learner* learnerNamed(std::string_view name) const;
    const LearnerStats* find(std::string_view name) const;
    ClassTotals totals() const;

    // A test or answer of a learner asked for that the filter left out:
    // outside the dates chosen, or a repeat. With no dates chosen only
    // repeats are left out, and their learners are known already.
    void noteLeftOut(std::string_view name, const LocalTime& started) {
        if (datesChosen_) {
            noteOutsideDates(name, started);
        }
    }
    // The logs were read for chosen dates only.
    void noteDatesChosen() { datesChosen_ = true; }
    // Those met in the logs who did not practise, sorted by name: with dates
    // chosen, those with no test or answer in them; otherwise those whose
    // latest test started more than kAbsentDays before the latest of all.
    static constexpr std::int64_t kAbsentDays = 7;
    std::vector<std::string> absentLearners() const;

    // The class list's names, when one was given (see class_list.h).
    void setClassList(std::vector<std::string> names) { classList_ = std::move(names); }
    bool hasClassList() const { return classList_.has_value(); }
    // The skills the teacher set the class to practise now.
    void setClassSkills(std::vector<Skill> skills) { classSkills_ = std::move(skills); }
    const std::vector<Skill>& classSkills() const { return classSkills_; }
    // Those on the class list met nowhere in the logs read, not even
    // outside the dates chosen, in the order of the list.
    std::vector<std::string> notStartedLearners() const;
    // Those met in the logs, in or outside the dates chosen, whom the class
    // list does not name, sorted by name; none when there is no list.
    std::vector<std::string> unlistedLearners() const;
    std::int64_t tests() const { return order_; }
    bool hasAnswers() const { return hasAnswers_; }
    // A per-problem log was read, whether or not any answer in it was kept.
    void noteProblemLog() { problemLogRead_ = true; }
    bool problemLogRead() const { return problemLogRead_; }
    bool datesChosen() const { return datesChosen_; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    struct Named {
        Learner learner;
        // When the test that gave the shown spelling started, the latest
        // of the learner's tests and answers, and that as a sort key.
        LocalTime latestStart;
        std::int64_t spelledAt = std::numeric_limits<std::int64_t>::min();
        const std::string* spelling = nullptr;  // the shown spelling, as met
    };
    // A spelling met, as kept in the table of spellings, and its learner.
    struct Spelled {
        const std::string* spelling = nullptr;
        Named* named = nullptr;
    };

    // The learner `name` is a spelling of, made when there is none; the
    // spelling is kept when its test started `started` or later.
    LearnerStats& statsOf(std::string_view name, const LocalTime& started);
    void noteOutsideDates(std::string_view name, const LocalTime& started);
    // Keeps the spelling as its learner's if the test started `started` is
    // their latest so far.
    static void respell(const Spelled& spelled, const LocalTime& started);

    using Table = std::unordered_map<std::string, Named, NameHash, std::equal_to<>>;
    // Each spelling met, to its learner in a table: a spelling found again
    // (nearly every record) needs no folding.
    using Spellings = std::unordered_map<std::string, Named*, NameHash, std::equal_to<>>;
    // The learner `name` is a spelling of in `table`, made when there is none.
    static Spelled namedIn(Table& table, Spellings& spellings, std::string_view name);

    Table learners_;
    Spellings learnerSpellings_;
    // With dates chosen, every learner with tests outside them, by key: the
    // spelling and start of their latest such test.
    Table seen_;
    Spellings seenSpellings_;
    Spelled lastSeen_;
    bool datesChosen_ = false;
    std::optional<std::vector<std::string>> classList_;
    std::vector<Skill> classSkills_;
    // The learner and spelling of the line before, since logs run in streaks
    // of one name.
    Spelled previous_;
    std::int64_t order_ = 0;
    LogSources sources_;
    LogSources::Index source_ = LogSources::kNone;  // the file being read
    bool hasAnswers_ = false;
    bool problemLogRead_ = false;
};

// "4 learners", or, when some have no test, "2 learners (1 with tests)",
// and "5 learners (3 with tests, 2 not started)" with a class list.
std::string learnersText(const ClassTotals& totals);

}  // namespace mixdrill
