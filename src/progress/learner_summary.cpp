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
    offerRecent(when, record.grade);
}

void LearnerStats::append(const LearnerStats& later, std::int64_t orderOffset) {
    if (later.tests == 0) {
        return;
    }
    const bool none = tests == 0;
    if (none || later.firstKey < firstKey) {
        first = later.first;
        firstKey = later.firstKey;
    }
    if (none || later.lastKey >= lastKey) {
        last = later.last;
        lastKey = later.lastKey;
    }
    const When laterLatest{later.latest.time, later.latest.order + orderOffset};
    if (none || laterLatest > latest) {
        latest = laterLatest;
        latestGrade = later.latestGrade;
        latestScore = later.latestScore;
    }
    bestGrade = none ? later.bestGrade : std::max(bestGrade, later.bestGrade);
    bestScore = none ? later.bestScore : std::max(bestScore, later.bestScore);
    gradeSum += later.gradeSum;
    elapsedSum += later.elapsedSum;
    tests += later.tests;
    for (const auto& [when, grade] : later.recentGrades) {
        offerRecent({when.time, when.order + orderOffset}, grade);
    }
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

void LearnerSummary::append(const LearnerSummary& later) {
    for (const auto& [name, stats] : later.learners_) {
        learners_[name].append(stats, order_);
    }
    order_ += later.order_;
    previous_ = nullptr;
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
