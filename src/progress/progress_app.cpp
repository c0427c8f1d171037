#include "progress/progress_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "progress/display_text.h"
#include "progress/learner_summary.h"
#include "progress/log_lines.h"
#include "progress/log_records.h"
#include "progress/progress_options.h"
#include "progress/progress_output.h"
#include "progress/record_parser.h"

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

// Reads one log, handing each whole record to onRecord and warning once about
// broken ones. False when the file could not be opened or read.
bool readOneLog(const std::string& path, std::ostream& err, bool utf8,
                const std::function<void(const TestRecord&)>& onRecord) {
    const bool isStandardInput = path == "-";
    const int fd = isStandardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int openError = errno;
    const std::string shownPath = displayText(path, utf8).text;
    if (fd < 0) {
        err << kProgram << ": " << shownPath << ": " << std::strerror(openError) << '\n';
        return false;
    }
    RecordParser parser;
    LogLines lines(fd);
    readRecords(lines, parser, onRecord);
    if (!isStandardInput) {
        close(fd);
    }
    if (lines.error() != 0) {
        err << kProgram << ": " << shownPath << ": " << std::strerror(lines.error()) << '\n';
        return false;
    }
    if (parser.brokenCount() > 0) {
        err << kProgram << ": " << shownPath << ": skipped " << parser.brokenCount()
            << (parser.brokenCount() == 1 ? " broken record" : " broken records")
            << ", the first at line " << parser.firstBrokenLine() << '\n';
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
    std::function<void(const TestRecord&)> onRecord;
    if (options.csv) {
        writeCsvHeader(out);
        onRecord = [&](const TestRecord& record) {
            if (wanted(record)) {
                writeCsvRow(out, record);
            }
        };
    } else if (options.learner) {
        onRecord = [&](const TestRecord& record) {
            if (wanted(record)) {
                learnerTests.push_back(record);
            }
        };
    } else {
        onRecord = [&](const TestRecord& record) { summary.add(record); };
    }

    bool allRead = true;
    for (const std::string& path : options.files) {
        allRead = readOneLog(path, err, utf8, onRecord) && allRead;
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
