/*
 * Feeds a learner's first answers, one log line at a time, into a mastery record, and merges
 * several learners' records into one.
 */
#include "history/learner_levels.h"

#include "history/logged_answer.h"

namespace mixdrill {

void LearnerLevels::add(const ProblemLine& line) {
    add(line, firstAnswerIn(line));
}

void LearnerLevels::add(const ProblemLine& line, const std::optional<FirstAnswer>& answer) {
    if (answer) {
        record_.add(*answer, answerTimeOf(line, read_));
        // Stops at UINT32_MAX - 1 instead of wrapping to 0.
        read_ += read_ < UINT32_MAX - 1 ? 1 : 0;
    }
}

MasteryRecord LearnerLevels::recordOf(const std::vector<const LearnerLevels*>& learners) {
    MasteryRecord record;
    for (const LearnerLevels* learner : learners) {
        record.merge(learner->record_);
    }
    return record;
}

}  // namespace mixdrill
