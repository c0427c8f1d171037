#include "progress/test_filter.h"

#include <utility>

namespace mixdrill {

bool TestFilter::wanted(std::string_view learner, const LocalTime& started) const {
    const std::int64_t day = started.dayKey();
    return (!options_.learner || learner == *options_.learner) &&
           (!options_.since || day >= options_.since->dayKey()) &&
           (!options_.until || day <= options_.until->dayKey());
}

bool TestFilter::wantsRecord(const TestRecord& record, int source) {
    if (!wanted(record.name, record.started)) {
        return false;
    }
    if (!seenRecords_.firstTime(SeenTests::keyOf(record), source)) {
        ++duplicates_;
        return false;
    }
    return true;
}

bool TestFilter::wantsAnswer(const AnswerView& answer, int source) {
    const auto started = parseIsoLocalTime(answer.testStart);
    if (!started || !wanted(answer.learner, *started)) {
        return false;
    }
    if (!seenAnswers_.firstTime(SeenTests::keyOf(answer.learner, *started), source, true)) {
        std::string test = std::string(answer.learner) + '\n' + std::string(answer.testStart);
        if (test != lastRepeat_) {
            ++duplicates_;
            lastRepeat_ = std::move(test);
        }
        return false;
    }
    return true;
}

std::int64_t TestFilter::takeDuplicates() {
    lastRepeat_.clear();
    return std::exchange(duplicates_, 0);
}

}  // namespace mixdrill
