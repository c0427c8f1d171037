#include "progress/progress_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "progress/display_text.h"
#include "progress/learner_summary.h"
#include "progress/log_records.h"
#include "progress/progress_options.h"
#include "progress/progress_output.h"

namespace mixdrill {
namespace {

constexpr const char* kProgram = "mixdrill-progress";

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

// Opens one log and has `read` go through it, then says what went wrong, if
// anything: a file that could not be opened or read, or broken records.
// False when the file could not be opened or read.
bool readOneLog(const std::string& path, std::ostream& err, bool utf8,
                const std::function<LogOutcome(int)>& read) {
    const bool isStandardInput = path == "-";
    const int fd = isStandardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    const std::string shownPath = displayText(path, utf8).text;
    if (fd < 0) {
        err << kProgram << ": " << shownPath << ": " << std::strerror(openError) << '\n';
        return false;
    }
    const LogOutcome outcome = read(fd);
    if (!isStandardInput) {
        close(fd);
    }
    if (outcome.error != 0) {
        err << kProgram << ": " << shownPath << ": " << std::strerror(outcome.error) << '\n';
        return false;
    }
    if (outcome.brokenCount > 0) {
        err << kProgram << ": " << shownPath << ": skipped " << outcome.brokenCount
            << (outcome.brokenCount == 1 ? " broken record" : " broken records")
            << ", the first at line " << outcome.firstBrokenLine << '\n';
    }
    return true;
}

}  // namespace

int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool utf8) {
    const auto parsed = parseProgressOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        err << kProgram << ": " << displayText(usage->message, utf8).text << '\n'
            << "Try 'mixdrill-progress --help' for more information.\n";
        return 2;
    }
    const auto& options = std::get<ProgressOptions>(parsed);
    if (options.help) {
        out << kHelp;
        return 0;
    }
    if (options.version) {
        out << kProgram << ' ' << MIXDRILL_VERSION << '\n';
        return 0;
    }

    const auto wanted = [&](const TestRecord& record) {
        return !options.learner || record.name == *options.learner;
    };
    LearnerSummary summary;
    std::vector<TestRecord> learnerTests;
    std::function<LogOutcome(int)> read;
    if (options.csv) {
        writeCsvHeader(out);
        read = [&](int fd) {
            return readLog(fd, [&](const TestRecord& record) {
                if (wanted(record)) {
                    writeCsvRow(out, record);
                }
            });
        };
    } else if (options.learner) {
        read = [&](int fd) {
            return readLog(fd, [&](const TestRecord& record) {
                if (wanted(record)) {
                    learnerTests.push_back(record);
                }
            });
        };
    } else {
        read = [&](int fd) { return summariseLog(fd, summary); };
    }

    bool allRead = true;
    for (const std::string& path : options.files) {
        allRead = readOneLog(path, err, utf8, read) && allRead;
    }

    if (!options.csv && options.learner) {
        std::stable_sort(learnerTests.begin(), learnerTests.end(),
                         [](const TestRecord& a, const TestRecord& b) {
                             return a.ended.sortKey() < b.ended.sortKey();
                         });
        writeLearnerTests(out, *options.learner, learnerTests, utf8);
    } else if (!options.csv) {
        writeSummaryTable(out, summary, utf8);
    }
    return allRead ? 0 : 1;
}

}  // namespace mixdrill
