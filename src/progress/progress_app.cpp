#include "progress/progress_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "console/messages.h"
#include "console/version_text.h"
#include "progress/html_report.h"
#include "progress/json_summary.h"
#include "progress/learner_summary.h"
#include "progress/log_records.h"
#include "progress/progress_options.h"
#include "progress/progress_output.h"
#include "progress/skills_output.h"
#include "progress/test_filter.h"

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
        messages.aboutFile(path, said);
    }
}

// What is done with the tests that the filter keeps.
struct Uses {
    std::function<void(const TestRecord&)> record;
    std::function<void(const ProblemLine&)> answer;
};

// Opens one log and hands what the filter keeps of it on, then says what
// went wrong, if anything. False when the file could not be opened or read.
bool readOneLog(const std::string& path, int source, TestFilter& filter, const Uses& uses,
                Messages& messages) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        messages.aboutFile(path, std::strerror(errno));
        return false;
    }
    const LogOutcome outcome = readLog(fd, {.onRecord =
                                                [&](const TestRecord& record) {
                                                    if (filter.wantsRecord(record)) {
                                                        uses.record(record);
                                                    }
                                                },
                                            .onAnswer =
                                                [&](const ProblemLine& answer) {
                                                    if (filter.wantsAnswer(answer, source)) {
                                                        uses.answer(answer);
                                                    }
                                                }});
    if (!standardInput) {
        close(fd);
    }
    if (outcome.error != 0) {
        messages.aboutFile(path, std::strerror(outcome.error));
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
        messages.say("cannot write " + messages.shown(path) +
                     (error != 0 ? std::string(": ") + std::strerror(error) : ""));
        return false;
    }
    return true;
}

}  // namespace

int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const Console& console) {
    Messages messages("mixdrill-progress", err, console.utf8);
    const auto parsed = parseProgressOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        return messages.usageError(*usage);
    }
    const auto& options = std::get<ProgressOptions>(parsed);
    if (options.help) {
        out << kHelp;
        return messages.finishOutput(out, 0);
    }
    if (options.version) {
        out << versionText("mixdrill-progress");
        return messages.finishOutput(out, 0);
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
                    [&](const ProblemLine& answer) { summary.addAnswer(answer); }};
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
    return messages.finishOutput(out, fine ? 0 : 1);
}

}  // namespace mixdrill
