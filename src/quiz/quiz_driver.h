#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "config/practice_goal.h"
#include "console/messages.h"
#include "files/log_append.h"
#include "problems/mastery.h"
#include "problems/problem.h"
#include "problems/problem_generator.h"
#include "problems/problem_settings.h"
#include "problems/random_source.h"
#include "problems/reply_analysis.h"
#include "problems/review_rule.h"
#include "quiz/bar_picture.h"
#include "quiz/clock.h"
#include "quiz/line_reader.h"
#include "quiz/practice_planner.h"
#include "quiz/problem_finder.h"
#include "quiz/review_planner.h"
#include "quiz/test_identity.h"
#include "records/problem_count.h"
#include "records/problem_log.h"
#include "records/record_format.h"

namespace mixdrill {

// How a drill runs. The defaults are the standard drill.
struct DrillConfig {
    int problemCount = ProblemCount;
    ProblemSettings settings;
    std::filesystem::path recordsPath = kRecordsFileName;
    // Where to say that a log could not be written or read (once a run).
    Messages* messages = nullptr;
    // Whether to say so of a record too: when the records log was named.
    bool sayRecordFailures = false;
    bool explain = false;  // teach from wrong replies; ask unreadable ones again
    bool review = false;   // problems like the missed ones before the report
    // Each test chosen for the learner's weakest skills, from the
    // per-problem log (which must be given).
    bool practice = false;
    PracticeGoal practiceGoal;
    bool hints = false;                   // a hint and a second try after a wrong first reply
    Pictures pictures = Pictures::kNone;  // bar models in the working and the hints
    std::size_t columns = 0;              // the terminal's width; 0 when unknown, taken as 80
    std::optional<std::filesystem::path> problemLog;
    // Where each test logged gets its identity in the per-problem log.
    std::function<std::uint64_t()> newTestId = newTestIdentity;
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

    // One problem being asked: where it stands in the test, or in review.
    struct Asking {
        int number = 0;  // in the test, or the try in review
        std::time_t testStart = 0;
        bool review = false;
        int rightBefore = 0;                     // right replies in the test so far
        int likeNumber = 0;                      // in review: the number of the missed problem
        const LineReference* forMiss = nullptr;  // the miss the problem stands for
    };

    // A problem drawn to stand for a miss: fresh numbers, the miss's kind.
    struct StandIn {
        Problem problem;
        LineReference miss;
    };

    // A problem missed in the test, as review follows it.
    struct Missed {
        Problem problem;
        int number = 0;                      // in the test
        LineReference line;                  // the miss it is, or stands for
        std::vector<Fraction> answersShown;  // its own, and of the problems asked for it
        bool putRight = false;
        bool drawable = true;
    };

    // The test's problems: drawn in turn, or planned for practice, or with
    // problems like earlier misses first.
    struct TestProblems {
        std::vector<StandIn> earlier;
        std::optional<PracticePlan> practice;
    };

    Outcome runTest(ProblemGenerator& generator, Problem& problem);
    TestProblems chooseProblems(std::int64_t today);
    void sayPractice(const PracticePlan& plan);
    bool levelsKnown() const;
    std::optional<Skill> stuckSkillOf(const Problem& problem) const;
    void showWorkedExample(const Problem& problem);
    Outcome askProblem(const Problem& problem, const Asking& asking, bool& right);
    void answerFirstReply(const Problem& problem, const Asking& asking,
                          const ReplyAnalysis& analysis);
    void answerSecondTry(const Problem& problem, const ReplyAnalysis& second);
    Outcome reviewMissed(std::vector<Missed>& missed, std::time_t testStart, TestReview& review);
    Outcome askInReview(Missed& missed, int round, std::time_t testStart, TestReview& review,
                        bool& asked);
    std::vector<StandIn> earlierMissesToAsk();
    std::optional<std::string> readLine();
    std::optional<std::string> readNonEmptyLine();
    void loadLearnerHistory();
    void logAnswer(const Problem& problem, const Asking& asking, const std::string& reply,
                   const ReplyAnalysis& analysis, std::time_t askedAt, bool secondTry);
    ReplyAnalysis judged(const Problem& problem, std::string_view reply) const;
    bool keepsShownProblems() const;
    int endOfInput();
    void print(std::string_view text);

    LineReader lines_;
    std::ostream& out_;
    Clock& clock_;
    DrillConfig config_;
    RandomSource random_;
    RandomSource reviewRandom_;  // seeded from random_: review leaves the test's draws alone
    ProblemFinder reviewFinder_;
    RandomSource practiceRandom_;  // the same for practice
    RandomSource exampleRandom_;   // and for the worked examples
    ProblemFinder exampleFinder_;
    SkillSet examplesShown_;  // the stuck skills shown a worked example in this test
    std::optional<PracticePlanner> planner_;
    MasteryRecord mastery_;  // the learner's, from the log and this run
    std::string name_;
    std::vector<MissedProblem> toReview_;  // from earlier runs, by the log
    ShownProblems shown_;                  // answers shown, in earlier runs and this one
    LockPatience problemLogPatience_;
    std::int64_t linesLogged_ = 0;  // in the current test: the next line's place
    // The place of the latest line that was not a second try: a missed
    // problem's first reply, which review's problems stand for.
    std::int64_t firstReplyPlace_ = 0;
    std::uint64_t testId_ = 0;   // the current test's, when it is logged
    int hintsGiven_ = 0;         // in the current test
    int putRightAfterHint_ = 0;  // second tries right, in the current test
    bool saidRecordFailure_ = false;
    bool saidLogFailure_ = false;
    bool saidLeftOut_ = false;
};

}  // namespace mixdrill
