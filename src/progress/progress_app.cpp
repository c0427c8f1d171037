#include "progress/progress_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "console/display_text.h"
#include "progress/learner_summary.h"
#include "progress/log_records.h"
#include "progress/progress_options.h"
#include "progress/progress_output.h"

namespace mixdrill {
namespace {

constexpr const char* kHelp =
    "Usage: mixdrill-progress [--csv] [--learner NAME] [FILE ...]\n"
    "Summarises the records logs that mixdrill writes, per learner.\n"
    "Reads records.txt in the working directory when no FILE is given, and\n"
    "standard input for -.\n"
    "\n"
    "  --learner NAME  list one learner's tests, oldest first\n"
    "  --csv           one row per test as CSV, for a spreadsheet\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read, 2 on a usage error.\n";

// Says something on standard error in the program's name, with anything
// read from outside made safe to show.
class Messages {
public:
    Messages(std::ostream& err, bool utf8) : err_(err), utf8_(utf8) {}

    std::ostream& say() { return err_ << "mixdrill-progress: "; }
    std::string shown(std::string_view text) const { return displayText(text, utf8_).text; }
    void aboutFile(const std::string& path, int error) {
        say() << shown(path) << ": " << std::strerror(error) << '\n';
    }

private:
    std::ostream& err_;
    bool utf8_;
};

// How one log is gone through, given its descriptor.
using LogReader = std::function<LogOutcome(int fd)>;

// Opens one log and has `read` go through it, then says what went wrong, if
// anything: a file that could not be opened or read, or broken records.
// False when the file could not be opened or read.
bool readOneLog(const std::string& path, Messages& messages, const LogReader& read) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        messages.aboutFile(path, errno);
        return false;
    }
    const LogOutcome outcome = read(fd);
    if (!standardInput) {
        close(fd);
    }
    if (outcome.error != 0) {
        messages.aboutFile(path, outcome.error);
        return false;
    }
    if (outcome.brokenCount > 0) {
        messages.say() << messages.shown(path) << ": skipped " << outcome.brokenCount
                       << (outcome.brokenCount == 1 ? " broken record" : " broken records")
                       << ", the first at line " << outcome.firstBrokenLine << '\n';
    }
    return true;
}

bool readAllLogs(const ProgressOptions& options, Messages& messages, const LogReader& read) {
    bool allRead = true;
    for (const std::string& path : options.files) {
        allRead = readOneLog(path, messages, read) && allRead;
    }
    return allRead;
}

// Hands every record of the learner asked for (or every record) to `use`.
LogReader eachWantedRecord(const ProgressOptions& options,
                           const std::function<void(const TestRecord&)>& use) {
    return [&options, use](int fd) {
        return readLog(fd, [&](const TestRecord& record) {
            if (!options.learner || record.name == *options.learner) {
                use(record);
            }
        });
    };
}

bool writeCsv(const ProgressOptions& options, Messages& messages, std::ostream& out) {
    writeCsvHeader(out);
    return readAllLogs(options, messages, eachWantedRecord(options, [&](const TestRecord& r) {
                           writeCsvRow(out, r);
                       }));
}

bool writeLearner(const ProgressOptions& options, Messages& messages, std::ostream& out,
                  bool utf8) {
    std::vector<TestRecord> tests;
    const bool allRead =
        readAllLogs(options, messages,
                    eachWantedRecord(options, [&](const TestRecord& r) { tests.push_back(r); }));
    std::stable_sort(tests.begin(), tests.end(), [](const TestRecord& a, const TestRecord& b) {
        return a.ended.sortKey() < b.ended.sortKey();
    });
    writeLearnerTests(out, *options.learner, tests, utf8);
    return allRead;
}

bool writeSummary(const ProgressOptions& options, Messages& messages, std::ostream& out,
                  bool utf8) {
    LearnerSummary summary;
    const bool allRead = readAllLogs(options, messages, [&](int fd) {
        return readLog(fd, [&](const TestRecord& r) { summary.add(r); });
    });
    writeSummaryTable(out, summary, utf8);
    return allRead;
}

}  // namespace

int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8) {
    Messages messages(err, utf8);
    const auto parsed = parseProgressOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        messages.say() << messages.shown(usage->message) << '\n'
                       << "Try 'mixdrill-progress --help' for more information.\n";
        return 2;
    }
    const auto& options = std::get<ProgressOptions>(parsed);
    if (options.help) {
        out << kHelp;
        return 0;
    }
    if (options.version) {
        out << "mixdrill-progress " << MIXDRILL_VERSION << '\n';
        return 0;
    }
    bool allRead = false;
    if (options.csv) {
        allRead = writeCsv(options, messages, out);
    } else if (options.learner) {
        allRead = writeLearner(options, messages, out, utf8);
    } else {
        allRead = writeSummary(options, messages, out, utf8);
    }
    return allRead ? 0 : 1;
}

}  // namespace mixdrill
