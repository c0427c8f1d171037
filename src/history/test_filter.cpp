/*
 * Decides for each record or answer whether it is taken: it must fit the learner and the days
 * asked for, and must not have been met before. While records come in order, each is offered to
 * seenRecords_, which judges it by its place. The first one out of order ends that for good: the
 * wanted records before it are remembered by fingerprint, and it and all later ones are looked up
 * that way. Answers take a path of their own, with their own memory of what was seen, but share
 * the count of duplicates.
 */
#include "history/test_filter.h"

#include <utility>

#include "records/learner_name.h"

namespace mixdrill {

// A part of the choice left unset passes everything, and both end days are included.
bool TestFilter::wanted(std::string_view learner, const LocalTime& started) const {
    return (!choice_.learner || sameLearner(learner, *choice_.learner)) &&
           (!choice_.since || started.dayKey() >= choice_.since->dayKey()) &&
           (!choice_.until || started.dayKey() <= choice_.until->dayKey());
}

bool TestFilter::wantsRecord(const TestRecord& record, std::optional<std::uint64_t> key) {
    const bool wantedRecord = wanted(record.name, record.started);
    if (seenRecords_.inOrder()) {
        // Every record, wanted or not, so that the one before is always the
        // one offered last.
        const bool keep = wantedRecord && (earlier_ == nullptr || !earlier_->canReadAgain());
        switch (seenRecords_.offer(record, keep)) {
            case SeenRecords::Verdict::kFirst:
                return wantedRecord;
            case SeenRecords::Verdict::kRepeat:
                // A repeat that the choice leaves out anyway is not counted as a duplicate.
                duplicates_ += wantedRecord ? 1 : 0;
                return false;
            case SeenRecords::Verdict::kOutOfOrder:
                // This record goes on to the fingerprint check below. It must not be among those
                // remembered here, or it would be taken for a repeat of itself; readAgain() stops
                // before it.
                rememberRecordsReadBefore();
                break;
        }
    }
    if (!wantedRecord) {
        return false;
    }
    if (!seenRecords_.firstTime(key ? *key : SeenRecords::keyOf(record))) {
        ++duplicates_;
        return false;
    }
    return true;
}

void TestFilter::endRecordsLog() {
    seenRecords_.letGoOfLastRecord();
}

// The order broke: every record wanted before this one is had again and
// remembered for good.
void TestFilter::rememberRecordsReadBefore() {
    // With nothing to read again, each wanted record was offered with `keep` set, so no second
    // reading is needed.
    if (earlier_ == nullptr) {
        seenRecords_.breakOrder(0);
        return;
    }
    seenRecords_.breakOrder(earlier_->expectedCount());
    earlier_->readAgain([this](const TestRecord& record) {
        if (wanted(record.name, record.started)) {
            // The result is dropped on purpose: repeats among these records were counted when they
            // first came.
            seenRecords_.firstTime(SeenRecords::keyOf(record));
        }
    });
}

bool TestFilter::wantsAnswer(const ProblemLine& answer) {
    // Checked first, so that answers left out are neither remembered nor counted as duplicates.
    if (!wantedTest(answer)) {
        return false;
    }
    if (!seenAnswers_.firstTime(answer)) {
        ++duplicates_;
        return false;
    }
    return true;
}

bool TestFilter::wantedTest(const ProblemLine& answer) {
    const std::string_view learner = answer.learner;
    const std::string_view testStart = answer.testStart;
    // The test is its learner, a line break (which a learner's name never
    // holds), and its starting time.
    const bool sameTest = lastTest_.size() == learner.size() + 1 + testStart.size() &&
                          lastTest_.starts_with(learner) && lastTest_[learner.size()] == '\n' &&
                          lastTest_.ends_with(testStart);
    // The key holds at least the line break, so the empty lastTest_ of a new filter matches no
    // test and lastWanted_ is set before it is first used.
    if (!sameTest) {
        lastTest_.assign(learner).append(1, '\n').append(testStart);
        lastWanted_ = wanted(learner, answer.started);
    }
    return lastWanted_;
}

std::int64_t TestFilter::takeDuplicates() {
    return std::exchange(duplicates_, 0);
}

}  // namespace mixdrill
