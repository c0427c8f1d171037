#include "progress/learner_summary.h"

#include <algorithm>

#include "records/grade_table.h"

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
    offerRecent(when, record.grade);
}

// Keeps the grade if it is among the latest kTrendLength seen.
void LearnerStats::offerRecent(When when, int grade) {
    if (recentGrades.size() < kTrendLength) {
        recentGrades.emplace_back(when, grade);
    } else if (recentGrades[oldestRecent].first < when) {
        recentGrades[oldestRecent] = {when, grade};
    } else {
        return;
    }
    oldestRecent = static_cast<std::size_t>(
        std::min_element(recentGrades.begin(), recentGrades.end()) - recentGrades.begin());
}

int LearnerStats::meanGrade() const {
    return mixdrill::meanGrade(gradeSum, tests);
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
    if (previous_ == nullptr || record.name != previous_->first) {
        auto found = learners_.find(record.name);
        if (found == learners_.end()) {
            found = learners_.emplace(record.name, LearnerStats{}).first;
        }
        previous_ = &*found;
    }
    previous_->second.add(record, order_++);
}

}  // namespace mixdrill
