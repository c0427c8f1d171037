#include "progress/test_filter.h"

#include <utility>

#include "records/learner_name.h"

namespace mixdrill {

bool TestFilter::wanted(std::string_view learner, const LocalTime& started) const {
    const std::int64_t day = started.dayKey();
    return (!options_.learner || sameLearner(learner, *options_.learner)) &&
           (!options_.since || day >= options_.since->dayKey()) &&
           (!options_.until || day <= options_.until->dayKey());
}

bool TestFilter::wantsRecord(const TestRecord& record) {
    if (!wanted(record.name, record.started)) {
        return false;
    }
    if (!seenRecords_.firstTime(SeenTests::keyOf(record))) {
        ++duplicates_;
        return false;
    }
    return true;
}

bool TestFilter::wantsAnswer(const ProblemLine& answer, int source) {
    const std::string_view learner = answer.learner;
    const std::string_view testStart = answer.testStart;
    // The test is its learner, a line break (which a learner's name never
    // holds), and its starting time.
    const bool sameTest = source == lastSource_ &&
                          lastTest_.size() == learner.size() + 1 + testStart.size() &&
                          lastTest_.starts_with(learner) && lastTest_[learner.size()] == '\n' &&
                          lastTest_.ends_with(testStart);
    if (sameTest) {
        return lastWanted_;
    }
    lastTest_.assign(learner).append(1, '\n').append(testStart);
    lastSource_ = source;
    lastWanted_ = false;
    if (!wanted(learner, answer.started)) {
        return false;
    }
    if (!seenAnswers_.firstInSource(SeenTests::keyOf(learner, answer.started), source)) {
        ++duplicates_;
        return false;
    }
    lastWanted_ = true;
    return true;
}

std::int64_t TestFilter::takeDuplicates() {
    return std::exchange(duplicates_, 0);
}

}  // namespace mixdrill
