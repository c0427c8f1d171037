#include "progress/learner_summary.h"

#include <algorithm>

namespace mixdrill {

void LearnerStats::add(const TestRecord& record, std::int64_t order) {
    const When when{record.ended.sortKey(), order};
    if (tests == 0 || when.time < firstKey) {
        first = record.ended;
        firstKey = when.time;
    }
    if (tests == 0 || when.time >= lastKey) {
        last = record.ended;
        lastKey = when.time;
    }
    if (tests == 0 || when > latest) {
        latest = when;
        latestGrade = record.grade;
        latestScore = record.score;
    }
    bestGrade = tests == 0 ? record.grade : std::max(bestGrade, record.grade);
    bestScore = tests == 0 ? record.score : std::max(bestScore, record.score);
    gradeSum += record.grade;
    elapsedSum += record.elapsed;
    ++tests;

    if (recentGrades.size() < kTrendLength) {
        recentGrades.emplace_back(when, record.grade);
    } else if (recentGrades[oldestRecent].first < when) {
        recentGrades[oldestRecent] = {when, record.grade};
    } else {
        return;
    }
    oldestRecent = static_cast<std::size_t>(
        std::min_element(recentGrades.begin(), recentGrades.end()) - recentGrades.begin());
}

int LearnerStats::meanGrade() const {
    return tests == 0 ? 0 : static_cast<int>((2 * gradeSum + tests) / (2 * tests));
}

double LearnerStats::meanSeconds() const {
    return tests == 0 ? 0 : elapsedSum / static_cast<double>(tests);
}

std::vector<int> LearnerStats::trend() const {
    auto ordered = recentGrades;
    std::sort(ordered.begin(), ordered.end());
    std::vector<int> grades;
    grades.reserve(ordered.size());
    for (const auto& [when, grade] : ordered) {
        grades.push_back(grade);
    }
    return grades;
}

std::vector<const LearnerSummary::Learner*> LearnerSummary::learners() const {
    std::vector<const Learner*> sorted;
    sorted.reserve(learners_.size());
    for (const Learner& learner : learners_) {
        sorted.push_back(&learner);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Learner* a, const Learner* b) { return a->first < b->first; });
    return sorted;
}

const LearnerStats* LearnerSummary::find(std::string_view name) const {
    const auto found = learners_.find(name);
    return found == learners_.end() ? nullptr : &found->second;
}

void LearnerSummary::add(const TestRecord& record) {
    if (previous_ == nullptr || record.name != previousName_) {
        auto found = learners_.find(record.name);
        if (found == learners_.end()) {
            found = learners_.emplace(record.name, LearnerStats{}).first;
        }
        previous_ = &found->second;
        previousName_ = record.name;
    }
    previous_->add(record, order_++);
}

}  // namespace mixdrill
