#include "progress/progress_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <span>

#include "console/format_text.h"
#include "console/messages.h"
#include "console/version_text.h"
#include "progress/csv_output.h"
#include "progress/html_report.h"
#include "progress/json_summary.h"
#include "progress/learner_summary.h"
#include "progress/log_folder.h"
#include "progress/log_records.h"
#include "progress/page_file.h"
#include "progress/progress_options.h"
#include "progress/progress_output.h"
#include "progress/skills_output.h"
#include "progress/test_filter.h"
#include "records/local_time.h"

namespace mixdrill {
namespace {

constexpr const char* kHelp =
    "Usage: mixdrill-progress [OPTION]... [FILE]...\n"
    "Summarises the logs that mixdrill writes, per learner: records logs, and\n"
    "per-problem logs (mixdrill --log), told apart by what they hold.\n"
    "Reads records.txt in the working directory when no FILE is given, and\n"
    "standard input for -. A FILE that is a folder stands for every log in it\n"
    "(its regular files named *.txt or *.jsonl). A test found more than once\n"
    "is counted once.\n"
    "\n"
    "  --since DATE    only tests started on DATE (such as 2026-12-07) or later\n"
    "  --until DATE    only tests started on DATE or earlier\n"
    "  --learner NAME  only NAME's tests; alone, list them oldest first\n"
    "  --skills        each learner's accuracy per skill, frequent mistakes and\n"
    "                  the problems missed most (needs a per-problem log)\n"
    "  --csv           one row per test as CSV, for a spreadsheet\n"
    "  --json          the summary as JSON, for scripts\n"
    "  --html FILE     also write the summary as a web page with charts to FILE\n"
    "  --width N       fit the table in N columns (default: the terminal's)\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on a\n"
    "usage error.\n";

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

// What the command line names to read: a file (standard input for "-"),
// or a folder, opened and listed before anything is read or written.
struct NamedLog {
    std::string path;
    std::optional<LogFolder> folder;
};

std::vector<NamedLog> openNamedLogs(const std::vector<std::string>& files) {
    std::vector<NamedLog> named;
    named.reserve(files.size());
    for (const std::string& path : files) {
        named.push_back({path, path == "-" ? std::nullopt : LogFolder::open(path)});
    }
    return named;
}

// Every log that will be read, those in folders as FOLDER/NAME.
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

// Reads every log named, in order, into the summary. False when one could
// not be read; the others are read all the same.
template <typename OnRecord>
bool readAllLogs(const ProgressOptions& options, const std::vector<NamedLog>& logs,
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

bool readAllLogs(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                 LearnerSummary& summary, Messages& messages) {
    return readAllLogs(options, logs, summary, messages, [](const TestRecord&) {});
}

// The days the page covers: those asked for, else those of the tests read;
// and the day of the run.
PageDates pageDates(const ProgressOptions& options, const LearnerSummary& summary,
                    const RunSurroundings& surroundings) {
    const ClassTotals totals = summary.totals();
    return {options.since ? options.since->dateText() : totals.firstDay,
            options.until ? options.until->dateText() : totals.lastDay,
            localTimeAt(surroundings.now).dateText()};
}

// Why the page could not be written.
std::string pageFailureText(const PageOutcome& outcome) {
    switch (outcome.failure) {
        case PageFailure::kNoReader:
            return "the pipe has no reader";
        case PageFailure::kUntrustedLink:
            return "not following a symbolic link that another account could have planted";
        case PageFailure::kForeignFile:
            return "it belongs to another account, in a sticky folder";
        case PageFailure::kReplaced:
            return "the file there was replaced while it was being opened";
        case PageFailure::kError:
        case PageFailure::kNone:
            break;
    }
    return errorText(outcome.error);
}

// Writes the page the options ask for, if any; `fine` is how the reading
// went, and the exit status follows from both.
int finish(const ProgressOptions& options, const LearnerSummary& summary, bool fine,
           const RunSurroundings& surroundings, Messages& messages) {
    if (options.html) {
        if (const PageOutcome outcome =
                writePageFile(*options.html, summary, pageDates(options, summary, surroundings));
            outcome.failure != PageFailure::kNone) {
            messages.aboutFile(*options.html, "cannot write the page", pageFailureText(outcome));
            fine = false;
        }
    }
    return fine ? 0 : 1;
}

int writeTable(const ProgressOptions& options, const std::vector<NamedLog>& logs, std::ostream& out,
               const RunSurroundings& surroundings, Messages& messages) {
    LearnerSummary summary;
    const bool fine = readAllLogs(options, logs, summary, messages);
    writeSummaryTable(out, summary, surroundings.utf8,
                      options.width.value_or(surroundings.terminalColumns));
    return finish(options, summary, fine, surroundings, messages);
}

int writeTests(const ProgressOptions& options, const std::vector<NamedLog>& logs, std::ostream& out,
               const RunSurroundings& surroundings, Messages& messages) {
    LearnerSummary summary;
    std::vector<TestRecord> tests;
    const bool fine = readAllLogs(options, logs, summary, messages,
                                  [&](const TestRecord& record) { tests.push_back(record); });
    std::stable_sort(tests.begin(), tests.end(), [](const TestRecord& a, const TestRecord& b) {
        return a.ended.sortKey() < b.ended.sortKey();
    });
    // Headed by the name as the logs spell it, most recently, not as typed.
    const auto* learner = summary.learnerNamed(*options.learner);
    writeLearnerTests(out, learner != nullptr ? learner->first : *options.learner, tests,
                      surroundings.utf8);
    if (learner != nullptr && learner->second.skills.answers() > 0) {
        out << '\n';
        writeLearnerSkills(out, learner->first, learner->second.skills, surroundings.utf8);
    }
    return finish(options, summary, fine, surroundings, messages);
}

int writeCsv(const ProgressOptions& options, const std::vector<NamedLog>& logs, std::ostream& out,
             const RunSurroundings& surroundings, Messages& messages) {
    LearnerSummary summary;
    writeCsvHeader(out);
    const bool fine = readAllLogs(options, logs, summary, messages,
                                  [&](const TestRecord& record) { writeCsvRow(out, record); });
    return finish(options, summary, fine, surroundings, messages);
}

int writeSkills(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                std::ostream& out, const RunSurroundings& surroundings, Messages& messages) {
    LearnerSummary summary;
    const bool fine = readAllLogs(options, logs, summary, messages);
    writeSkillsReport(out, summary, surroundings.utf8);
    return finish(options, summary, fine, surroundings, messages);
}

int writeJson(const ProgressOptions& options, const std::vector<NamedLog>& logs, std::ostream& out,
              const RunSurroundings& surroundings, Messages& messages) {
    LearnerSummary summary;
    const bool fine = readAllLogs(options, logs, summary, messages);
    writeJsonSummary(out, summary);
    return finish(options, summary, fine, surroundings, messages);
}

// The page asked to go to standard output goes there alone: anything else
// written there would be mixed into it.
int writePageAlone(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                   std::ostream& out, const RunSurroundings& surroundings, Messages& messages) {
    LearnerSummary summary;
    const bool fine = readAllLogs(options, logs, summary, messages);
    writeHtmlReport(out, summary, pageDates(options, summary, surroundings));
    return fine ? 0 : 1;
}

// The one output the options ask for.
int writeOutput(const ProgressOptions& options, std::ostream& out,
                const RunSurroundings& surroundings, Messages& messages) {
    if (options.help) {
        out << kHelp;
        return 0;
    }
    if (options.version) {
        out << versionText("mixdrill-progress");
        return 0;
    }
    const std::vector<NamedLog> logs = openNamedLogs(options.files);
    if (options.html && wouldReplaceLog(*options.html, logPaths(logs))) {
        return messages.usageError(
            {"--html " + *options.html + ": that is a log to read; the page would replace it"});
    }
    if (options.html && surroundings.standardOutput &&
        identityOf(*options.html) == surroundings.standardOutput) {
        return writePageAlone(options, logs, out, surroundings, messages);
    }
    switch (options.output) {
        case Output::kTable:
            return writeTable(options, logs, out, surroundings, messages);
        case Output::kTests:
            return writeTests(options, logs, out, surroundings, messages);
        case Output::kCsv:
            return writeCsv(options, logs, out, surroundings, messages);
        case Output::kSkills:
            return writeSkills(options, logs, out, surroundings, messages);
        case Output::kJson:
            return writeJson(options, logs, out, surroundings, messages);
    }
    return 0;
}

}  // namespace

int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const RunSurroundings& surroundings) {
    Messages messages("mixdrill-progress", err, surroundings.utf8);
    const auto parsed = parseProgressOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        return messages.usageError(*usage);
    }
    return messages.finishOutput(
        out, writeOutput(std::get<ProgressOptions>(parsed), out, surroundings, messages));
}

}  // namespace mixdrill
