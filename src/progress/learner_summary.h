#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "progress/local_time.h"
#include "progress/record_parser.h"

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
    When latest;
    int latestGrade = 0;
    int latestScore = 0;
    int bestGrade = 0;
    int bestScore = 0;
    std::int64_t gradeSum = 0;
    double elapsedSum = 0;
    // The grades of the latest kTrendLength tests, in no particular order.
    std::vector<std::pair<When, int>> recentGrades;

    void add(const TestRecord& record, std::int64_t order);

    // The mean grade, rounded to a whole percentage.
    int meanGrade() const;
    double meanSeconds() const;
    // The recent grades, oldest first.
    std::vector<int> trend() const;
};

// Every learner's stats, by name as recorded (byte order).
class LearnerSummary {
  public:
    void add(const TestRecord& record);

    const std::map<std::string, LearnerStats, std::less<>>& learners() const { return learners_; }
    std::int64_t tests() const { return order_; }

  private:
    std::map<std::string, LearnerStats, std::less<>> learners_;
    // The learner of the record before, since logs run in streaks of one name.
    LearnerStats* previous_ = nullptr;
    std::string previousName_;
    std::int64_t order_ = 0;
};

}  // namespace mixdrill
