#include "history/named_logs_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>

#include "console/error_text.h"
#include "console/log_warnings.h"
#include "files/file_identity.h"
#include "files/file_open.h"
#include "files/read_bound.h"
#include "history/log_reader.h"
#include "history/test_filter.h"
#include "records/local_forms.h"

namespace mixdrill {
namespace {

LogHolds holdsOf(LogKind kind) {
    return kind == LogKind::kProblems ? LogHolds::kAnswers : LogHolds::kTests;
}

// Records read out of order, decided a batch at a time: each needs a look
// into a table too large for the caches, and the memory for a whole batch
// is fetched at once, where one record at a time waited for each.
class RecordBatch {
public:
    // Adds a record, which stays valid for a batch (LogReader::kRecordsValid);
    // true once the batch is full.
    bool add(const TestRecord* record, std::int64_t consumed) {
        held_.at(count_++) = {record, consumed, 0};
        return count_ == held_.size();
    }

    // Hands each record held, in order, with its fingerprint, to `take`.
    template <typename Take>
    void decide(const TestFilter& filter, Take& take) {
        const std::span held(held_.data(), count_);
        for (Held& one : held) {
            one.key = TestFilter::fingerprint(*one.record);
        }
        for (const Held& one : held) {
            filter.prefetch(one.key);
        }
        for (const Held& one : held) {
            take(*one.record, one.consumed, one.key);
        }
        count_ = 0;
    }

private:
    struct Held {
        const TestRecord* record = nullptr;
        std::int64_t consumed = 0;
        std::uint64_t key = 0;
    };
    std::array<Held, LogReader::kRecordsValid> held_;
    std::size_t count_ = 0;
};

// The parts of the records logs read so far, each read again, once, from a
// descriptor of its own, if the filter asks for their records.
class RereadableRecords final : public RecordsReadBefore {
public:
    RereadableRecords() = default;
    ~RereadableRecords() { closeParts(); }
    RereadableRecords(const RereadableRecords&) = delete;
    RereadableRecords& operator=(const RereadableRecords&) = delete;

    // A records log about to be read from `fd`, from `start` (-1: not a
    // file). Only a regular file can be read again; without a descriptor to
    // spare, its records are kept by the filter instead.
    void begin(int fd, std::int64_t start) {
        const bool regular = regularFileAt(fd).regular && start >= 0;
        const int own = regular ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
        const std::int64_t from = own >= 0 ? start : 0;
        parts_.push_back({own, from, from, from});
    }

    // The record handed out last ends `consumed` bytes into the log begun
    // last.
    void recordRead(std::int64_t consumed) {
        if (!parts_.empty()) {
            ReadPart& part = parts_.back();
            part.before = part.end;
            part.end = part.start + consumed;
        }
    }

    // From the logs' sizes: a record takes some 480 bytes. Logs not yet
    // begun, and those that are not files, are left to the filter's growing.
    std::size_t expectedCount() const override {
        constexpr std::int64_t kRecordBytes = 480;
        std::int64_t bytes = 0;
        for (const ReadPart& part : parts_) {
            if (part.fd < 0) {
                continue;
            }
            if (const RegularFile file = regularFileAt(part.fd); file.error == 0) {
                bytes += file.status.st_size - part.start;
            }
        }
        return static_cast<std::size_t>(bytes / kRecordBytes);
    }

    bool canReadAgain() const override { return !parts_.empty() && parts_.back().fd >= 0; }

    void readAgain(const std::function<void(const TestRecord&)>& take) override {
        if (!parts_.empty()) {
            parts_.back().end = parts_.back().before;
        }
        for (const ReadPart& part : parts_) {
            if (part.fd < 0) {
                continue;
            }
            LogReader reader(part.fd, part.start, part.end - part.start);
            while (const TestRecord* record = reader.nextRecord()) {
                take(*record);
            }
        }
        closeParts();
    }

private:
    // The part of a records log read so far, and how to read it again.
    struct ReadPart {
        int fd = -1;  // -1: it cannot be read again
        std::int64_t start = 0;
        std::int64_t end = 0;     // where the last record read ends
        std::int64_t before = 0;  // where the record before it ends
    };

    void closeParts() {
        for (const ReadPart& part : parts_) {
            if (part.fd >= 0) {
                close(part.fd);
            }
        }
        parts_.clear();
    }

    std::vector<ReadPart> parts_;
};

// How each log is read: up to a size, and whether at all.
struct ReadingRules {
    std::int64_t largest = kLargestLogByDefault;
    std::vector<FileIdentity> excluded;    // the files --exclude names
    std::optional<ClockTime> latestStart;  // a test that starts later is set aside

    bool setsAside(const LocalTime& started) const {
        return latestStart && started.sortKey() > latestStart->local.sortKey();
    }

    bool leavesOut(int fd) const {
        const auto file = identityOf(fd);
        return file && std::find(excluded.begin(), excluded.end(), *file) != excluded.end();
    }
};

ReadingRules readingRulesOf(const LogChoice& choice) {
    ReadingRules rules{choice.largestLog, {}, choice.latestStart};
    for (const std::string& path : choice.excluded) {
        if (const auto file = identityOf(path)) {
            rules.excluded.push_back(*file);
        }
    }
    return rules;
}

// Reads one log, open on `fd`, and hands what the filter keeps of it to
// `taker`; then says what went
// wrong, if anything. False when the file could not be read.
bool readOneLog(const std::string& path, int fd, const ReadingRules& rules, TestFilter& filter,
                RereadableRecords& earlier, LogTaker& taker, Messages& messages) {
    if (const auto why = whyNotToRead(fd, rules.largest)) {
        messages.aboutFile(path, *why);
        return false;
    }
    const RegularFile file = regularFileAt(fd);
    taker.beginLog(path, file.error == 0 ? std::optional(file.status.st_uid) : std::nullopt);
    LogReader reader(fd);
    std::size_t setAside = 0;
    if (reader.kind() == LogKind::kProblems) {
        taker.noteProblemLog();
        while (const ProblemLine* answer = reader.nextAnswer()) {
            if (rules.setsAside(answer->started)) {
                ++setAside;
            } else if (filter.wantsAnswer(*answer)) {
                taker.takeAnswer(*answer);
            } else if (filter.takesLearner(answer->learner)) {
                taker.noteLeftOut(answer->learner, answer->started);
            }
        }
    } else {
        if (filter.recordsInOrder()) {
            earlier.begin(fd, reader.start());
        }
        const auto take = [&](const TestRecord& record, std::int64_t consumed,
                              std::optional<std::uint64_t> key) {
            earlier.recordRead(consumed);
            if (rules.setsAside(record.started)) {
                ++setAside;
            } else if (filter.wantsRecord(record, key)) {
                taker.takeRecord(record);
            } else if (filter.takesLearner(record.name)) {
                taker.noteLeftOut(record.name, record.started);
            }
        };
        RecordBatch batch;
        while (const TestRecord* record = reader.nextRecord()) {
            if (filter.recordsInOrder()) {
                take(*record, reader.consumed(), std::nullopt);
            } else if (batch.add(record, reader.consumed())) {
                batch.decide(filter, take);
            }
        }
        batch.decide(filter, take);
        filter.endRecordsLog();
    }
    const LogOutcome outcome = reader.outcome();
    if (setAside > 0) {
        saySetAside(messages, path, holdsOf(outcome.kind), static_cast<std::int64_t>(setAside),
                    timeInFigures(rules.latestStart->isoText));
    }
    if (outcome.error != 0) {
        messages.aboutFile(path, outcome.error);
        return false;
    }
    sayLeftOut(messages, path,
               {holdsOf(outcome.kind), outcome.brokenCount, outcome.firstBrokenLine,
                filter.takeDuplicates()});
    if (outcome.firstNewerLine > 0) {
        sayNewerVersion(messages, path, outcome.firstNewerLine);
    }
    return true;
}

// Reads the log named by `log.path` on the command line, or the file
// opened for it already.
bool readNamedFile(const NamedLog& log, const ReadingRules& rules, TestFilter& filter,
                   RereadableRecords& earlier, LogTaker& taker, Messages& messages) {
    const std::string& path = log.path;
    if (!log.refusal.empty()) {
        messages.aboutFile(path, log.refusal);
        return false;
    }
    if (log.file.fd() >= 0) {
        return readOneLog(path, log.file.fd(), rules, filter, earlier, taker, messages);
    }
    const bool standardInput = path == "-";
    const FileDescriptor named = standardInput ? FileDescriptor() : openNamedToRead(path);
    const int fd = standardInput ? STDIN_FILENO : named.fd();
    if (fd < 0) {
        messages.aboutFile(path, errno);
        return false;
    }
    return readOneLog(path, fd, rules, filter, earlier, taker, messages);
}

// Reads every log in a folder named on the command line, in name order,
// each after a warning when its owner is not the account its name gives;
// names like a log's that are not one are said first.
bool readFolder(const std::string& path, const LogFolder& folder, const ReadingRules& rules,
                TestFilter& filter, RereadableRecords& earlier, LogTaker& taker,
                Messages& messages) {
    for (const auto& [name, what] : folder.leftOut()) {
        sayNotALog(messages, folder.pathOf(name), what);
    }
    if (folder.names().empty() && folder.error() == 0) {
        sayNoLogsInFolder(messages, path);
        return true;
    }
    bool allRead = true;
    for (const std::string& name : folder.names()) {
        const std::string logPath = folder.pathOf(name);
        const LogFolder::Opened opened = folder.openLog(name);
        if (opened.fd < 0) {
            if (opened.replaced) {
                sayReplaced(messages, logPath);
            } else {
                messages.aboutFile(logPath, opened.error);
            }
            allRead = false;
            continue;
        }
        if (rules.leavesOut(opened.fd)) {
            close(opened.fd);
            continue;
        }
        if (const auto foreign = foreignOwner(name, opened.owner)) {
            sayForeignOwner(messages, logPath, foreign->owner, foreign->login);
        }
        allRead =
            readOneLog(logPath, opened.fd, rules, filter, earlier, taker, messages) && allRead;
        close(opened.fd);
    }
    if (folder.error() != 0) {
        messages.aboutFile(path, folder.error());
        allRead = false;
    }
    return allRead;
}

}  // namespace

bool readNamedLogs(const LogChoice& choice, const std::vector<NamedLog>& logs, LogTaker& taker,
                   Messages& messages) {
    const ReadingRules rules = readingRulesOf(choice);
    RereadableRecords earlier;
    TestFilter filter(choice, &earlier);
    bool allRead = true;
    for (const NamedLog& log : logs) {
        allRead =
            (log.folder ? readFolder(log.path, *log.folder, rules, filter, earlier, taker, messages)
                        : readNamedFile(log, rules, filter, earlier, taker, messages)) &&
            allRead;
    }
    return allRead;
}

}  // namespace mixdrill
