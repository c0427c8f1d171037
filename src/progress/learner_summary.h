#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "records/local_time.h"
#include "records/record_parser.h"

namespace mixdrill {

// What the summary keeps of one learner's tests: a fixed amount, however
// many tests the logs hold.
struct LearnerStats {
    static constexpr std::size_t kTrendLength = 20;

    // One test's place in time: by ending time, then by the order read.
    struct When {
        std::int64_t time = 0;
        std::int64_t order = 0;
        friend auto operator<=>(const When&, const When&) = default;
    };

    std::int64_t tests = 0;
    LocalTime first;
    LocalTime last;
    std::int64_t firstKey = 0;
    std::int64_t lastKey = 0;
    When latest;
    int latestGrade = 0;
    int latestScore = 0;
    int bestGrade = 0;
    int bestScore = 0;
    std::int64_t gradeSum = 0;
    double elapsedSum = 0;
    // The grades of the latest kTrendLength tests, in no particular order,
    // and where the oldest of them is.
    std::vector<std::pair<When, int>> recentGrades;
    std::size_t oldestRecent = 0;

    void add(const TestRecord& record, std::int64_t order);

    // The mean grade, rounded to a whole percentage.
    int meanGrade() const;
    double meanSeconds() const;
    // The recent grades, oldest first.
    std::vector<int> trend() const;

private:
    void offerRecent(When when, int grade);
};

// Every learner's stats, by name as recorded.
class LearnerSummary {
public:
    using Learner = std::pair<const std::string, LearnerStats>;

    void add(const TestRecord& record);

    // Sorted by name, in byte order.
    std::vector<const Learner*> learners() const;
    const LearnerStats* find(std::string_view name) const;
    std::int64_t tests() const { return order_; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    std::unordered_map<std::string, LearnerStats, NameHash, std::equal_to<>> learners_;
    // The learner of the record before, since logs run in streaks of one name.
    Learner* previous_ = nullptr;
    std::int64_t order_ = 0;
};

}  // namespace mixdrill
