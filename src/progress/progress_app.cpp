#include "progress/progress_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "console/display_text.h"
#include "console/version_text.h"
#include "progress/csv_output.h"
#include "progress/html_report.h"
#include "progress/json_summary.h"
#include "progress/learner_summary.h"
#include "progress/log_records.h"
#include "progress/progress_options.h"
#include "progress/progress_output.h"
#include "progress/skills_output.h"
#include "progress/test_filter.h"
#include "records/format_text.h"

namespace mixdrill {
namespace {

constexpr const char* kHelp =
    "Usage: mixdrill-progress [OPTION]... [FILE]...\n"
    "Summarises the logs that mixdrill writes, per learner: records logs, and\n"
    "per-problem logs (mixdrill --log), told apart by what they hold.\n"
    "Reads records.txt in the working directory when no FILE is given, and\n"
    "standard input for -. A test found more than once is counted once.\n"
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
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on a\n"
    "usage error.\n";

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
        said += countText(static_cast<std::size_t>(duplicates), "duplicate test");
    }
    if (!said.empty()) {
        messages.say() << messages.shown(path) << ": " << said << '\n';
    }
}

// What is done with the tests that the filter keeps.
struct Uses {
    std::function<void(const TestRecord&)> record;
    std::function<void(const AnswerView&)> answer;
};

// Opens one log and hands what the filter keeps of it on, then says what
// went wrong, if anything. False when the file could not be opened or read.
bool readOneLog(const std::string& path, int source, TestFilter& filter, const Uses& uses,
                Messages& messages) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        messages.aboutFile(path, errno);
        return false;
    }
    const LogOutcome outcome = readLog(fd, {.onRecord =
                                                [&](const TestRecord& record) {
                                                    if (filter.wantsRecord(record)) {
                                                        uses.record(record);
                                                    }
                                                },
                                            .onAnswer =
                                                [&](const AnswerView& answer) {
                                                    if (filter.wantsAnswer(answer, source)) {
                                                        uses.answer(answer);
                                                    }
                                                }});
    if (!standardInput) {
        close(fd);
    }
    if (outcome.error != 0) {
        messages.aboutFile(path, outcome.error);
        return false;
    }
    sayWhatWasLeftOut(path, outcome, filter.takeDuplicates(), messages);
    return true;
}

bool readAllLogs(const ProgressOptions& options, const Uses& uses, Messages& messages) {
    TestFilter filter(options);
    bool allRead = true;
    int source = 0;
    for (const std::string& path : options.files) {
        allRead = readOneLog(path, source++, filter, uses, messages) && allRead;
    }
    return allRead;
}

bool writePage(const std::string& path, const LearnerSummary& summary, Messages& messages) {
    std::ofstream page(path, std::ios::binary | std::ios::trunc);
    if (page) {
        writeHtmlReport(page, summary);
        page.close();
    }
    if (!page) {
        const int error = errno;
        messages.say() << "cannot write " << messages.shown(path)
                       << (error != 0 ? std::string(": ") + std::strerror(error) : "") << '\n';
        return false;
    }
    return true;
}

}  // namespace

int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const Console& console) {
    Messages messages(err, console.utf8);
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
        out << versionText("mixdrill-progress");
        return 0;
    }

    LearnerSummary summary;
    std::vector<TestRecord> tests;
    if (options.output == Output::kCsv) {
        writeCsvHeader(out);
    }
    const Uses uses{[&](const TestRecord& record) {
                        summary.add(record);
                        if (options.output == Output::kCsv) {
                            writeCsvRow(out, record);
                        } else if (options.output == Output::kTests) {
                            tests.push_back(record);
                        }
                    },
                    [&](const AnswerView& answer) { summary.addAnswer(answer); }};
    bool fine = readAllLogs(options, uses, messages);

    switch (options.output) {
        case Output::kTable:
            writeSummaryTable(out, summary, console.utf8,
                              options.width.value_or(console.terminalColumns));
            break;
        case Output::kTests:
            std::stable_sort(tests.begin(), tests.end(),
                             [](const TestRecord& a, const TestRecord& b) {
                                 return a.ended.sortKey() < b.ended.sortKey();
                             });
            writeLearnerTests(out, *options.learner, tests, console.utf8);
            if (const LearnerStats* stats = summary.find(*options.learner);
                stats != nullptr && stats->skills.answers() > 0) {
                out << '\n';
                writeLearnerSkills(out, *options.learner, stats->skills, console.utf8);
            }
            break;
        case Output::kSkills:
            writeSkillsReport(out, summary, console.utf8);
            break;
        case Output::kJson:
            writeJsonSummary(out, summary);
            break;
        case Output::kCsv:
            break;
    }
    if (options.html) {
        fine = writePage(*options.html, summary, messages) && fine;
    }
    return fine ? 0 : 1;
}

}  // namespace mixdrill
