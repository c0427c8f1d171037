#include "progress/learner_levels.h"

#include <algorithm>

#include "records/logged_answer.h"

namespace mixdrill {

void LearnerLevels::add(const ProblemLine& answer) {
    if (auto first = firstAnswerIn(answer)) {
        answers_.push_back({answer.started.sortKey(), std::move(*first)});
    }
}

SkillLevels LearnerLevels::levels() const {
    return recordOf({this}).levels();
}

MasteryRecord LearnerLevels::recordOf(const std::vector<const LearnerLevels*>& learners) {
    std::vector<const Kept*> inOrder;
    for (const LearnerLevels* learner : learners) {
        for (const Kept& kept : learner->answers_) {
            inOrder.push_back(&kept);
        }
    }
    // A test's answers come together and in the order given, so a stable
    // sort by the test's start puts every answer in its place.
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const Kept* a, const Kept* b) { return a->started < b->started; });
    MasteryRecord record;
    for (const Kept* kept : inOrder) {
        record.add(kept->answer);
    }
    return record;
}

}  // namespace mixdrill
