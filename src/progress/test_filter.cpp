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

bool TestFilter::wantsAnswer(const ProblemEntry& entry, int source) {
    const auto started = parseIsoLocalTime(entry.testStart);
    if (!started || !wanted(entry.learner, *started)) {
        return false;
    }
    if (!seenAnswers_.firstTime(SeenTests::keyOf(entry.learner, *started), source, true)) {
        std::string test = entry.learner + '\n' + entry.testStart;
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
