#include "progress/progress_app.h"

#include <algorithm>
#include <filesystem>

#include "console/messages.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "console/version_text.h"
#include "progress/class_report.h"
#include "progress/csv_output.h"
#include "progress/html_report.h"
#include "progress/json_summary.h"
#include "progress/learner_summary.h"
#include "progress/page_file.h"
#include "progress/progress_options.h"
#include "progress/summary_logs.h"
#include "progress/text_report.h"
#include "records/class_list.h"
#include "records/learner_name.h"
#include "records/local_time.h"

namespace mixdrill {
namespace {

// The days the page covers: those asked for, else those of the tests read;
// and the day of the run.
PageDates pageDates(const ProgressOptions& options, const ClassReport& report,
                    const RunSurroundings& surroundings) {
    const ClassTotals& totals = report.totals;
    return {options.since ? options.since->dateText() : totals.firstDay,
            options.until ? options.until->dateText() : totals.lastDay,
            localTimeAt(surroundings.now).dateText()};
}

// The folder of the file at `path`, as the path names it.
std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

// Why the page could not be written.
std::string pageFailureText(const PageOutcome& outcome) {
    switch (outcome.failure) {
        case PageFailure::kNoReader:
            return tr("the pipe has no reader");
        case PageFailure::kUntrustedLink:
            return tr("not following a symbolic link that another account could have planted");
        case PageFailure::kForeignFile:
        case PageFailure::kForeignFolder:
            return outcome.why;
        case PageFailure::kReplaced:
            return tr("the file there was replaced while it was being opened");
        case PageFailure::kError:
        case PageFailure::kNone:
            break;
    }
    return errorText(outcome.error);
}

// Writes the page the options ask for, if any; `fine` is how the reading
// went, and the exit status follows from both.
int finish(const ProgressOptions& options, const ClassReport& report, bool fine,
           const RunSurroundings& surroundings, Messages& messages) {
    if (options.html) {
        const PageDates dates = pageDates(options, report, surroundings);
        if (const PageOutcome outcome = writePageFile(
                *options.html, [&](std::ostream& page) { writeHtmlReport(page, report, dates); });
            outcome.failure != PageFailure::kNone) {
            // Said of the folder, since the folder is what is wrong.
            const bool folder = outcome.failure == PageFailure::kForeignFolder;
            messages.aboutFile(
                folder ? folderOf(*options.html) : *options.html,
                folder ? tr("cannot write the page in it") : tr("cannot write the page"),
                pageFailureText(outcome));
            fine = false;
        }
    }
    return fine ? 0 : 1;
}

// A learner's tests, oldest first, then their skills where a per-problem
// log had answers of theirs.
void writeLearnerList(std::ostream& out, const ProgressOptions& options, const ClassReport& report,
                      std::vector<TestRecord>& tests, bool utf8) {
    std::stable_sort(tests.begin(), tests.end(), [](const TestRecord& a, const TestRecord& b) {
        return a.ended.sortKey() < b.ended.sortKey();
    });
    // Headed by the name as the logs spell it, most recently, not as typed.
    const LearnerReport* learner = report.learnerNamed(*options.learner);
    writeLearnerTests(out, learner != nullptr ? *learner->name : *options.learner, tests, utf8);
    if (learner != nullptr && learner->stats->skills.answers() > 0) {
        out << '\n';
        writeLearnerSkills(out, *learner, utf8);
    }
}

// The summary in the one output the options chose; the CSV rows went out
// as they were read.
void writeChosenOutput(std::ostream& out, const ProgressOptions& options, const ClassReport& report,
                       std::vector<TestRecord>& tests, const RunSurroundings& surroundings) {
    switch (options.output) {
        case Output::kTable:
            writeSummaryTable(out, report, surroundings.utf8,
                              options.width.value_or(surroundings.terminalColumns));
            return;
        case Output::kTests:
            writeLearnerList(out, options, report, tests, surroundings.utf8);
            return;
        case Output::kCsv:
            return;
        case Output::kSkills:
            writeSkillsReport(out, report, surroundings.utf8, options.width.value_or(0));
            return;
        case Output::kJson:
            writeJsonSummary(out, report);
            return;
    }
}

// The names of the class list that the options take: with --learner, only
// that learner's.
std::vector<std::string> classNamesTaken(const ProgressOptions& options, const ClassList& list) {
    std::vector<std::string> names = list.names;
    if (options.learner) {
        std::erase_if(
            names, [&](const std::string& name) { return !sameLearner(name, *options.learner); });
    }
    return names;
}

// Names the learners in the logs whom the class list at `path` leaves out:
// most often a name typed another way, or another class's log.
void warnOfUnlisted(const std::string& path, const ClassReport& report, Messages& messages) {
    const std::vector<std::string>& unlisted = report.unlisted;
    if (unlisted.empty()) {
        return;
    }
    std::string names;
    for (const std::string& name : unlisted) {
        names += (names.empty() ? "" : ", ") + messages.shown(name);
    }
    messages.aboutFile(
        path, fillNamed(tr("in the logs but not on this list: {names}"), {{"names", names}}));
}

// Reads the logs and writes the summary: in the output the options chose,
// with the page beside it if asked for; or, when the page is asked to go to
// standard output, the page there alone, as anything else written there
// would be mixed into it.
int summarise(const ProgressOptions& options, const std::vector<NamedLog>& logs,
              const std::optional<ClassList>& classList, std::ostream& out,
              const RunSurroundings& surroundings, Messages& messages) {
    const bool pageAlone = options.html && surroundings.standardOutput &&
                           identityOf(*options.html) == surroundings.standardOutput;
    LearnerSummary summary;
    std::vector<TestRecord> tests;
    RecordTaker onRecord;
    if (!pageAlone && options.output == Output::kCsv) {
        writeCsvHeader(out);
        onRecord = [&out](const TestRecord& record) { writeCsvRow(out, record); };
    } else if (!pageAlone && options.output == Output::kTests) {
        onRecord = [&tests](const TestRecord& record) { tests.push_back(record); };
    }
    if (classList) {
        summary.setClassList(classNamesTaken(options, *classList));
    }
    summary.setClassSkills(surroundings.classSkills);
    const bool fine = readForSummary(options, logs, summary, messages, onRecord);
    // The reading done, the class is worked out once for every output.
    const ClassReport report = classReportOf(summary);
    if (classList) {
        warnOfUnlisted(*options.classList, report, messages);
    }
    if (pageAlone) {
        writeHtmlReport(out, report, pageDates(options, report, surroundings));
        return fine ? 0 : 1;
    }
    writeChosenOutput(out, options, report, tests, surroundings);
    return finish(options, report, fine, surroundings, messages);
}

// The file to read that standard output goes to, if any.
std::optional<std::string> inputAtStandardOutput(const ProgressOptions& options,
                                                 const std::vector<NamedLog>& logs,
                                                 const RunSurroundings& surroundings) {
    if (!surroundings.standardOutput) {
        return std::nullopt;
    }
    std::vector<std::string> inputs = logPaths(logs);
    if (options.classList) {
        inputs.push_back(*options.classList);
    }
    for (const std::string& input : inputs) {
        if (input != "-" && identityOf(input) == surroundings.standardOutput) {
            return input;
        }
    }
    return std::nullopt;
}

// The one output the options ask for.
int writeOutput(const ProgressOptions& options, std::ostream& out,
                const RunSurroundings& surroundings, Messages& messages) {
    if (options.help) {
        out << tr(kProgressHelp);
        return 0;
    }
    if (options.version) {
        out << versionText("mixdrill-progress");
        return 0;
    }
    const std::vector<NamedLog> logs = openNamedLogs(options.files);
    if (options.html && wouldWriteOver(*options.html, logPaths(logs))) {
        return messages.usageError(
            {fillNamed(tr("--html {file}: that is a log to read; the page would replace it"),
                       {{"file", *options.html}})});
    }
    if (options.html && options.classList && wouldWriteOver(*options.html, {*options.classList})) {
        return messages.usageError(
            {fillNamed(tr("--html {file}: that is the class list; the page would replace it"),
                       {{"file", *options.html}})});
    }
    for (const std::string& excluded : options.excluded) {
        if (!identityOf(excluded)) {
            return messages.usageError({fillNamed(tr("--exclude {file}: no such file to leave out"),
                                                  {{"file", excluded}})});
        }
    }
    if (const auto input = inputAtStandardOutput(options, logs, surroundings)) {
        return messages.usageError({fillNamed(
            tr("standard output goes to {file}, a file to read; the summary would go into it"),
            {{"file", *input}})});
    }
    // A list that cannot be read is said, and what can be read is still
    // summarised, without it.
    std::optional<ClassList> classList;
    bool listRead = true;
    if (options.classList) {
        auto read = readClassList(*options.classList);
        if (const auto* error = std::get_if<ClassListError>(&read)) {
            messages.aboutFile(*options.classList, error->why);
            listRead = false;
        } else {
            classList = std::move(std::get<ClassList>(read));
        }
    }
    const int status = summarise(options, logs, classList, out, surroundings, messages);
    return listRead ? status : std::max(status, 1);
}

}  // namespace

int runProgress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const RunSurroundings& surroundings) {
    Messages messages("mixdrill-progress", err, surroundings.utf8);
    const auto parsed = parseProgressOptions(args);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        return messages.usageError(*usage);
    }
    ProgressOptions options = std::get<ProgressOptions>(parsed);
    if (surroundings.latestStart) {
        options.latestStart = clockTimeAt(*surroundings.latestStart);
    }
    return messages.finishOutput(out, writeOutput(options, out, surroundings, messages));
}

}  // namespace mixdrill
