/*
 * Connects the reading of named logs to a learner summary. readForSummary() wraps the summary in a
 * taker, and readNamedLogs() reports to it through the LogTaker calls, which pass straight on to
 * the summary.
 */
#include "progress/summary_logs.h"

#include "history/log_choice.h"
#include "history/named_logs_reader.h"

namespace mixdrill {
namespace {

// Hands what is read to the summary, and each record to `onRecord` too.
class SummaryTaker final : public LogTaker {
public:
    // Both arguments are kept by reference and must outlive the taker; it lives only within
    // readForSummary().
    SummaryTaker(LearnerSummary& summary, const RecordTaker& onRecord)
        : summary_(summary), onRecord_(onRecord) {}

    void takeRecord(const TestRecord& record) override {
        summary_.add(record);
        // Calling an empty std::function throws, and the callback is optional.
        if (onRecord_) {
            onRecord_(record);
        }
    }
    void takeAnswer(const ProblemLine& answer) override { summary_.addAnswer(answer); }
    void noteLeftOut(std::string_view learner, const LocalTime& started) override {
        summary_.noteLeftOut(learner, started);
    }
    void noteProblemLog() override { summary_.noteProblemLog(); }
    void beginLog(const std::string& path, std::optional<uid_t> owner) override {
        summary_.beginLog(path, owner);
    }

private:
    LearnerSummary& summary_;
    const RecordTaker& onRecord_;
};

LogChoice logChoiceOf(const ProgressOptions& options) {
    // The values are matched by position, so their order must follow the members of LogChoice.
    return {options.learner,    options.since,    options.until,
            options.largestLog, options.excluded, options.latestStart};
}

}  // namespace

bool readForSummary(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                    LearnerSummary& summary, Messages& messages, const RecordTaker& onRecord) {
    // One bound is enough to count as chosen dates, and the summary is told before any log is
    // read.
    if (options.since || options.until) {
        summary.noteDatesChosen();
    }
    SummaryTaker taker(summary, onRecord);
    return readNamedLogs(logChoiceOf(options), logs, taker, messages);
}

}  // namespace mixdrill
