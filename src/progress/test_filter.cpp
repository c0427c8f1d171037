#include "progress/test_filter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "progress/log_reader.h"
#include "records/learner_name.h"

namespace mixdrill {

// An option not set lets everything through, and both date limits include their own day.
bool TestFilter::wanted(std::string_view learner, const LocalTime& started) const {
    return (!options_.learner || sameLearner(learner, *options_.learner)) &&
           (!options_.since || started.dayKey() >= options_.since->dayKey()) &&
           (!options_.until || started.dayKey() <= options_.until->dayKey());
}

// About how many records the logs begun so far hold, from their sizes: a
// record takes some 480 bytes. Logs not yet begun, and those that are not
// files, are left to the set's growing.
std::size_t TestFilter::expectedRecords() const {
    constexpr std::int64_t kRecordBytes = 480;
    std::int64_t bytes = 0;
    for (const ReadPart& part : parts_) {
        struct stat status {};
        if (part.fd >= 0 && fstat(part.fd, &status) == 0) {
            bytes += status.st_size - part.start;
        }
    }
    return static_cast<std::size_t>(bytes / kRecordBytes);
}

TestFilter::~TestFilter() {
    closeParts();
}

void TestFilter::closeParts() {
    for (const ReadPart& part : parts_) {
        if (part.fd >= 0) {
            close(part.fd);
        }
    }
    parts_.clear();
}

void TestFilter::beginRecordsLog(int fd, std::int64_t start) {
    if (!seenRecords_.inOrder()) {
        return;
    }
    struct stat status {};
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && start >= 0;
    // Without a descriptor to spare, the log's records are kept instead.
    const int own = regular ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    parts_.push_back({own, own >= 0 ? start : 0, own >= 0 ? start : 0});
}

bool TestFilter::wantsRecord(const TestRecord& record, std::int64_t consumed,
                             std::optional<std::uint64_t> key) {
    std::int64_t before = 0;
    if (!parts_.empty()) {
        ReadPart& part = parts_.back();
        before = part.end;
        part.end = part.start + consumed;
    }
    const bool wantedRecord = wanted(record.name, record.started);
    if (seenRecords_.inOrder()) {
        // Every record, wanted or not, so that the one before is always the
        // one offered last.
        const bool keep = wantedRecord && (parts_.empty() || parts_.back().fd < 0);
        switch (seenRecords_.offer(record, keep)) {
            case SeenRecords::Verdict::kFirst:
                return wantedRecord;
            case SeenRecords::Verdict::kRepeat:
                duplicates_ += wantedRecord ? 1 : 0;
                return false;
            case SeenRecords::Verdict::kOutOfOrder:
                rememberRecordsReadBefore(before);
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

// The order broke: every record wanted before this one is read again from
// its log and remembered for good.
void TestFilter::rememberRecordsReadBefore(std::int64_t before) {
    seenRecords_.breakOrder(expectedRecords());
    if (!parts_.empty()) {
        parts_.back().end = before;
    }
    for (const ReadPart& part : parts_) {
        if (part.fd < 0) {
            continue;
        }
        LogReader reader(part.fd, part.start, part.end - part.start);
        while (const TestRecord* record = reader.nextRecord()) {
            if (wanted(record->name, record->started)) {
                seenRecords_.firstTime(SeenRecords::keyOf(*record));
            }
        }
    }
    closeParts();
}

bool TestFilter::wantsAnswer(const ProblemLine& answer) {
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
    if (!sameTest) {
        lastTest_.assign(learner).append(1, '\n').append(testStart);
        // The options are checked once for a run of lines from the same test, and the answer is
        // reused until the learner or start changes.
        lastWanted_ = wanted(learner, answer.started);
    }
    return lastWanted_;
}

std::int64_t TestFilter::takeDuplicates() {
    return std::exchange(duplicates_, 0);
}

}  // namespace mixdrill
