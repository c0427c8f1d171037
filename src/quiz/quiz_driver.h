#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.h"
#include "problems/mixed_problem.h"
#include "problems/problem_settings.h"
#include "problems/random_source.h"
#include "problems/reply_analysis.h"
#include "quiz/clock.h"
#include "quiz/line_reader.h"
#include "records/log_append.h"
#include "records/problem_count.h"
#include "records/problem_log.h"

namespace mixdrill {

// How a drill runs. The defaults are the standard drill.
struct DrillConfig {
    int problemCount = ProblemCount;
    ProblemSettings settings;
    std::filesystem::path recordsPath = "records.txt";
    // Where to say that a log could not be written or read (once a run).
    Messages* messages = nullptr;
    // Whether to say so of a record too: when the records log was named.
    bool sayRecordFailures = false;
    bool explain = false;  // teach from wrong replies; ask unreadable ones again
    bool review = false;   // ask missed problems again before the report
    std::optional<std::filesystem::path> problemLog;
};

// The whole console dialogue: banners, the learner's name, then tests of
// problemCount problems, each closed by its report and record, until the
// learner declines to go again. Input, output, clock and the records file's
// path come from the caller, so a whole session can run against scripted
// lines and a set clock.
//
// When the input ends at any prompt the dialogue closes the current line and
// stops; an unfinished test gets no report.
class QuizDriver {
public:
    QuizDriver(std::istream& in, std::ostream& out, Clock& clock,
               std::filesystem::path recordsPath);
    QuizDriver(std::istream& in, std::ostream& out, Clock& clock, DrillConfig config);

    // Runs the dialogue to its end and yields the exit status, always 0.
    int run();

private:
    enum class Outcome { kGoOn, kInputEnded };

    // One problem being asked: where it stands in the test, and for a
    // missed problem asked again, which try this is.
    struct Asking {
        int number = 0;  // in the test, or the try when asked again
        std::time_t testStart = 0;
        bool review = false;
        int rightBefore = 0;  // right replies in the test so far
    };

    Outcome runTest(MixedProblem& problem);
    Outcome askProblem(const MixedProblem& problem, const Asking& asking, bool& right);
    Outcome reviewMissed(const std::vector<MixedProblem>& missed, std::time_t testStart);
    std::optional<std::string> readLine();
    std::optional<std::string> readNonEmptyLine();
    void loadReviewQueue();
    void logAnswer(const MixedProblem& problem, const Asking& asking, const std::string& reply,
                   const ReplyAnalysis& analysis, std::time_t askedAt);
    int endOfInput();
    void print(std::string_view text);

    LineReader lines_;
    std::ostream& out_;
    Clock& clock_;
    DrillConfig config_;
    RandomSource random_;
    std::string name_;
    std::vector<MissedProblem> toReview_;  // from earlier runs, by the log
    LockPatience problemLogPatience_;
    std::int64_t linesLogged_ = 0;  // in the current test: the next line's place
    bool saidRecordFailure_ = false;
    bool saidLogFailure_ = false;
};

}  // namespace mixdrill
