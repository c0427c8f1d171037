#include "progress/named_logs.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>

#include "console/format_text.h"
#include "progress/log_reader.h"
#include "progress/test_filter.h"

namespace mixdrill {
namespace {

// Says what was left out of a log that was read: broken records or lines,
// and tests already read.
void sayWhatWasLeftOut(const std::string& path, const LogOutcome& outcome, std::int64_t duplicates,
                       Messages& messages) {
    std::string said;
    if (outcome.brokenCount > 0) {
        said = "skipped " +
               countText(static_cast<std::size_t>(outcome.brokenCount),
                         outcome.kind == LogKind::kProblems ? "broken line" : "broken record") +
               ", the first at line " + std::to_string(outcome.firstBrokenLine);
    }
    if (duplicates > 0) {
        said += said.empty() ? "dropped " : "; dropped ";
        said +=
            countText(static_cast<std::size_t>(duplicates),
                      outcome.kind == LogKind::kProblems ? "duplicate answer" : "duplicate test");
    }
    if (!said.empty()) {
        messages.aboutFile(path, said);
    }
}

// Records read out of order, decided a batch at a time: each needs a look
// into a table too large for the caches, and the memory for a whole batch
// is fetched at once, where one record at a time waited for each.
class RecordBatch {
public:
    // Adds a record, which the reader keeps valid for a batch; true once the
    // batch is full.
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
    std::array<Held, RecordParser::kRecordsKept> held_;
    std::size_t count_ = 0;
};

// Reads one log, open on `fd`, and hands what the filter keeps of it to the
// summary, and each record kept to `onRecord` as well; then says what went
// wrong, if anything. False when the file could not be read.
template <typename OnRecord>
bool readOneLog(const std::string& path, int fd, TestFilter& filter, LearnerSummary& summary,
                OnRecord& onRecord, Messages& messages) {
    LogReader reader(fd);
    if (reader.kind() == LogKind::kProblems) {
        summary.noteProblemLog();
        while (const ProblemLine* answer = reader.nextAnswer()) {
            if (filter.wantsAnswer(*answer)) {
                summary.addAnswer(*answer);
            } else if (filter.takesLearner(answer->learner)) {
                summary.noteLeftOut(answer->learner, answer->started);
            }
        }
    } else {
        filter.beginRecordsLog(fd, reader.start());
        const auto take = [&](const TestRecord& record, std::int64_t consumed,
                              std::optional<std::uint64_t> key) {
            if (filter.wantsRecord(record, consumed, key)) {
                summary.add(record);
                onRecord(record);
            } else if (filter.takesLearner(record.name)) {
                summary.noteLeftOut(record.name, record.started);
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
    if (outcome.error != 0) {
        messages.aboutFile(path, outcome.error);
        return false;
    }
    sayWhatWasLeftOut(path, outcome, filter.takeDuplicates(), messages);
    return true;
}

// Reads the log named by `path` on the command line.
template <typename OnRecord>
bool readNamedFile(const std::string& path, TestFilter& filter, LearnerSummary& summary,
                   OnRecord& onRecord, Messages& messages) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        messages.aboutFile(path, errno);
        return false;
    }
    const bool read = readOneLog(path, fd, filter, summary, onRecord, messages);
    if (!standardInput) {
        close(fd);
    }
    return read;
}

// Reads every log in a folder named on the command line, in name order,
// each after a warning when its owner is not the account its name gives.
template <typename OnRecord>
bool readFolder(const std::string& path, const LogFolder& folder, TestFilter& filter,
                LearnerSummary& summary, OnRecord& onRecord, Messages& messages) {
    if (folder.names().empty() && folder.error() == 0) {
        messages.aboutFile(path, "no logs in this folder (regular files named *.txt or *.jsonl)");
        return true;
    }
    bool allRead = true;
    for (const std::string& name : folder.names()) {
        const std::string logPath = folder.pathOf(name);
        const LogFolder::Opened opened = folder.openLog(name);
        if (opened.fd < 0) {
            if (opened.replaced) {
                messages.aboutFile(logPath, "no longer a regular file; not read");
            } else {
                messages.aboutFile(logPath, opened.error);
            }
            allRead = false;
            continue;
        }
        if (const auto foreign = foreignOwner(name, opened.owner)) {
            messages.aboutFile(logPath, "owned by " + messages.shown(foreign->owner) + ", not by " +
                                            messages.shown(foreign->login) + " as its name says");
        }
        allRead = readOneLog(logPath, opened.fd, filter, summary, onRecord, messages) && allRead;
        close(opened.fd);
    }
    if (folder.error() != 0) {
        messages.aboutFile(path, folder.error());
        allRead = false;
    }
    return allRead;
}

// Reads every log named into the summary, with each record kept to
// `onRecord`: a template, so that a summary that keeps no records pays
// nothing for them.
template <typename OnRecord>
bool readLogs(const ProgressOptions& options, const std::vector<NamedLog>& logs,
              LearnerSummary& summary, Messages& messages, OnRecord onRecord) {
    TestFilter filter(options);
    if (options.since || options.until) {
        summary.noteDatesChosen();
    }
    bool allRead = true;
    for (const NamedLog& log : logs) {
        allRead =
            (log.folder ? readFolder(log.path, *log.folder, filter, summary, onRecord, messages)
                        : readNamedFile(log.path, filter, summary, onRecord, messages)) &&
            allRead;
    }
    return allRead;
}

}  // namespace

bool readNamedLogs(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                   LearnerSummary& summary, Messages& messages, const RecordTaker& onRecord) {
    if (!onRecord) {
        return readLogs(options, logs, summary, messages, [](const TestRecord&) {});
    }
    return readLogs(options, logs, summary, messages,
                    [&onRecord](const TestRecord& record) { onRecord(record); });
}

std::vector<NamedLog> openNamedLogs(const std::vector<std::string>& files) {
    std::vector<NamedLog> named;
    named.reserve(files.size());
    for (const std::string& path : files) {
        named.push_back({path, path == "-" ? std::nullopt : LogFolder::open(path)});
    }
    return named;
}

std::vector<std::string> logPaths(const std::vector<NamedLog>& named) {
    std::vector<std::string> paths;
    for (const NamedLog& log : named) {
        if (!log.folder) {
            paths.push_back(log.path);
            continue;
        }
        for (const std::string& name : log.folder->names()) {
            paths.push_back(log.folder->pathOf(name));
        }
    }
    return paths;
}

}  // namespace mixdrill
