#include "quiz/quiz_driver.h"

#include <algorithm>

#include "console/format_text.h"
#include "console/log_warnings.h"
#include "console/translation.h"
#include "files/log_append.h"
#include "problems/first_answer.h"
#include "problems/problem_generator.h"
#include "quiz/explanation.h"
#include "quiz/grading.h"
#include "quiz/hint.h"
#include "quiz/practice_text.h"
#include "quiz/report_lines.h"
#include "quiz/test_report.h"
#include "quiz/worked_example.h"
#include "records/answered_entry.h"
#include "records/local_time.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

// The width taken for a terminal of unknown width, or output that is none.
constexpr std::size_t kUnknownColumns = 80;
// At most this many problems from earlier runs come back in one test.
constexpr std::size_t kMostReviewedPerTest = 3;
// A problem like a missed one is asked until one is right, at most this often.
constexpr int kReviewTries = 3;
// Mixed into the test's seed to seed review's own problems, and practice's.
constexpr std::uint32_t kReviewStream = 0x5EED1E55U;
constexpr std::uint32_t kPracticeStream = 0x9AC71CE5U;
constexpr std::uint32_t kExampleStream = 0xE8A3F1E5U;

bool startsWithYes(std::string_view answer) {
    return (!answer.empty() && (answer.front() == 'y' || answer.front() == 'Y')) ||
           saysYesInLanguage(answer);
}

// Says what could not be done with a file, and why (when there is somewhere
// to say it), the first time only.
// `why` may be a reason the file layer gives in English ("not a regular
// file"): it is said in the learner's language like the rest.
void sayOnce(Messages* messages, bool& said, std::string_view what,
             const std::filesystem::path& path, std::string_view why) {
    if (messages != nullptr && !said) {
        messages->aboutFile(path.string(), what, translatedWord(why));
        said = true;
    }
}

DrillConfig standardConfig(std::filesystem::path recordsPath) {
    DrillConfig config;
    config.recordsPath = std::move(recordsPath);
    return config;
}

}  // namespace

QuizDriver::QuizDriver(std::istream& in, std::ostream& out, Clock& clock,
                       std::filesystem::path recordsPath)
    : QuizDriver(in, out, clock, standardConfig(std::move(recordsPath))) {}

QuizDriver::QuizDriver(std::istream& in, std::ostream& out, Clock& clock, DrillConfig config)
    : lines_(in),
      out_(out),
      clock_(clock),
      config_(std::move(config)),
      reviewFinder_(reviewRandom_, config_.settings),
      exampleFinder_(exampleRandom_, config_.settings) {}

int QuizDriver::run() {
    if (config_.settings.seed) {
        random_.seed(*config_.settings.seed);
    } else {
        random_.seedFromClock(clock_.now());
    }
    reviewRandom_.seed(random_.state() ^ kReviewStream);
    practiceRandom_.seed(random_.state() ^ kPracticeStream);
    exampleRandom_.seed(random_.state() ^ kExampleStream);
    if (config_.practice) {
        planner_.emplace(practiceRandom_, config_.settings, config_.practiceGoal);
    }
    print(tr("Quillmont Software -- add/subtract mixed numbers(ez)\n\n"));
    print(tr("mixdrill.exe -- free Quillmont software\n"));
    print(tr("Dedicated to Venmora\n\n"));
    print(tr("What is your name? "));
    auto name = readLine();
    if (!name) {
        return endOfInput();
    }
    // Shown and recorded as a C string, the name ends at a NUL everywhere.
    name_ = name->substr(0, name->find('\0'));
    loadLearnerHistory();

    ProblemGenerator generator(random_, config_.settings);
    Problem problem = generator.next();
    do {
        if (runTest(generator, problem) == Outcome::kInputEnded) {
            return endOfInput();
        }
        print(tr("\nDo you want to go again? (y or n) "));
        const auto answer = readLine();
        if (!answer) {
            return endOfInput();
        }
        if (!startsWithYes(*answer)) {
            return 0;
        }
    } while (true);
}

QuizDriver::Outcome QuizDriver::runTest(ProblemGenerator& generator, Problem& problem) {
    int rightCount = 0;
    const std::time_t startTime = clock_.now();
    linesLogged_ = 0;
    firstReplyPlace_ = 0;
    hintsGiven_ = 0;
    putRightAfterHint_ = 0;
    examplesShown_ = {};
    if (config_.problemLog) {
        testId_ = config_.newTestId();
    }
    print(startingTimeScreenLine(localTimeAt(startTime)));
    print(tr("\n\nOk, GO!!!   Good luck!!!\n\n"));
    print(config_.settings.operations == Operations::kSubtractOnly
              ? tr("SUBTRACT FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n")
              : tr("ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n"));
    const std::int64_t today = localTimeAt(startTime).daysSinceEpoch();
    mastery_.setToday(today);
    const SkillLevels levelsBefore = mastery_.levels();
    // The test's own draws are made all the same, so they stay as they were.
    TestProblems chosen = chooseProblems(today);
    if (chosen.practice) {
        sayPractice(*chosen.practice);
    }
    std::vector<Missed> missed;
    TestReview review;
    for (int number = 1; number <= config_.problemCount; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        if (chosen.practice && number > 1) {
            planner_->replan(*chosen.practice, index, mastery_, today);
        }
        const PlannedProblem* planned =
            chosen.practice ? &chosen.practice->problems.at(index) : nullptr;
        const StandIn* standIn = index < chosen.earlier.size() ? &chosen.earlier[index] : nullptr;
        const LineReference* forMiss = standIn != nullptr ? &standIn->miss : nullptr;
        if (planned != nullptr && planned->forMiss) {
            forMiss = &*planned->forMiss;
        }
        const Problem& asked = planned != nullptr   ? planned->problem
                               : standIn != nullptr ? standIn->problem
                                                    : problem;
        bool right = false;
        const Asking asking{.number = number,
                            .testStart = startTime,
                            .rightBefore = rightCount,
                            .forMiss = forMiss};
        if (askProblem(asked, asking, right) == Outcome::kInputEnded) {
            return Outcome::kInputEnded;
        }
        rightCount += right ? 1 : 0;
        review.ownReply(number, number, right ? Verdict::kRight : Verdict::kWrong);
        if (!right && config_.review) {
            missed.push_back({asked,
                              number,
                              forMiss != nullptr ? *forMiss
                                                 : LineReference{isoTimeWithOffset(startTime),
                                                                 firstReplyPlace_, testId_},
                              {answerOf(asked)}});
        }
        problem = generator.next();
    }
    if (reviewMissed(missed, startTime, review) == Outcome::kInputEnded) {
        return Outcome::kInputEnded;
    }
    const std::time_t endTime = clock_.now();
    const TestRecord result =
        gradeTest(name_, rightCount, startTime, endTime, config_.problemCount, config_.settings);
    const ReviewOutcome outcome = review.outcome();
    const std::string hinted =
        hintsGiven_ == 0
            ? std::string()
            : formatText(tr("Put right after a hint: %d of %d\n"), putRightAfterHint_, hintsGiven_);
    const std::string reviewed =
        missed.empty() ? std::string()
                       : formatText(trn("In review: %d of %d missed problems put right.\n",
                                        "In review: %d of %d missed problems put right.\n",
                                        static_cast<unsigned long>(outcome.missed)),
                                    outcome.putRight, outcome.missed);
    std::string failure;
    if (!reportTest(out_, config_.recordsPath, result, &failure, hinted + reviewed) &&
        config_.sayRecordFailures) {
        sayOnce(config_.messages, saidRecordFailure_, tr("cannot write the record"),
                config_.recordsPath, failure);
    }
    if (chosen.practice) {
        const std::string changes =
            levelChangeLines(levelsBefore, mastery_, chosen.practice->focus);
        print(changes.empty() ? changes : "\n" + changes);
    }
    return Outcome::kGoOn;
}

// Practice plans the whole test; otherwise problems like ones missed in
// earlier runs come first, in place of those drawn.
QuizDriver::TestProblems QuizDriver::chooseProblems(std::int64_t today) {
    TestProblems chosen;
    if (planner_) {
        chosen.practice = planner_->plan(mastery_, toReview_, shown_, config_.problemCount, today);
    } else {
        chosen.earlier = earlierMissesToAsk();
    }
    return chosen;
}

void QuizDriver::sayPractice(const PracticePlan& plan) {
    if (!saidLeftOut_) {
        print(leftOutLine(planner_->leftOut(),
                          config_.columns == 0 ? kUnknownColumns : config_.columns));
        saidLeftOut_ = true;
    }
    print(todayLine(plan.focus, config_.practiceGoal.until,
                    config_.columns == 0 ? kUnknownColumns : config_.columns));
    print("\n");
}

// The learner's levels are known where their history is read: under
// review or practice, from the log.
bool QuizDriver::levelsKnown() const {
    return (config_.review || config_.practice) && config_.problemLog.has_value();
}

// The first skill of the problem (see exercises) that the learner is stuck
// on, if the levels are known.
std::optional<Skill> QuizDriver::stuckSkillOf(const Problem& problem) const {
    if (!levelsKnown()) {
        return std::nullopt;
    }
    for (const Skill skill : kAllSkills) {
        if (mastery_.levelOf(skill).stuck && exercises(problem, skill)) {
            return skill;
        }
    }
    return std::nullopt;
}

// Before a test's first problem of a skill the learner is stuck on: another
// problem of its kind, worked out. Once a test for each such skill, and not
// at all where these settings draw no other problem of the kind.
void QuizDriver::showWorkedExample(const Problem& problem) {
    const auto stuck = stuckSkillOf(problem);
    if (!stuck || examplesShown_.has(*stuck)) {
        return;
    }
    examplesShown_.add(*stuck);
    if (const auto example =
            exampleFinder_.like(problem.operation, skillsOf(problem), {answerOf(problem)}, {})) {
        print(workedExampleText(*example, *stuck, config_.pictures));
    }
}

std::vector<QuizDriver::StandIn> QuizDriver::earlierMissesToAsk() {
    std::vector<StandIn> chosen;
    if (toReview_.empty()) {
        return chosen;  // nothing to copy the shown problems for
    }
    // All are chosen before any is answered: each one chosen is held, so
    // that two never stand in as the same problem.
    ShownProblems shownOrChosen = shown_;
    const auto most =
        std::min(kMostReviewedPerTest, static_cast<std::size_t>(config_.problemCount));
    for (auto miss = toReview_.begin(); miss != toReview_.end() && chosen.size() < most;) {
        const Problem missed = problemOf(miss->first, miss->sign, miss->second);
        if (auto fresh = reviewFinder_.like(missed.operation, skillsOf(missed), {answerOf(missed)},
                                            shownOrChosen)) {
            shownOrChosen.hold(*fresh);
            chosen.push_back({.problem = *fresh, .miss = miss->line});
            miss = toReview_.erase(miss);
        } else {
            ++miss;  // a kind these settings cannot draw waits
        }
    }
    return chosen;
}

// Rounds of problems like the missed ones, each kind once a round until one
// is right, at most kReviewTries times. A kind comes straight under its own
// last answer only as the review's first problem, after its heading, when
// it is the test's last problem and the only one missed; after that, a kind
// left alone waits for a later test.
QuizDriver::Outcome QuizDriver::reviewMissed(std::vector<Missed>& missed, std::time_t testStart,
                                             TestReview& review) {
    if (missed.empty()) {
        return Outcome::kGoOn;
    }
    print(tr("Once more, problems like the ones you missed, with new numbers:\n\n"));
    const Missed* lastAsked = nullptr;
    for (int round = 1; round <= kReviewTries; ++round) {
        std::vector<Missed*> due;
        for (Missed& problem : missed) {
            if (!problem.putRight && problem.drawable) {
                due.push_back(&problem);
            }
        }
        if (due.empty() || (due.size() == 1 && due.front() == lastAsked)) {
            break;
        }
        for (Missed* problem : due) {
            bool asked = false;
            if (askInReview(*problem, round, testStart, review, asked) == Outcome::kInputEnded) {
                return Outcome::kInputEnded;
            }
            lastAsked = asked ? problem : lastAsked;
        }
    }
    return Outcome::kGoOn;
}

QuizDriver::Outcome QuizDriver::askInReview(Missed& missed, int round, std::time_t testStart,
                                            TestReview& review, bool& asked) {
    const auto fresh = reviewFinder_.like(missed.problem.operation, skillsOf(missed.problem),
                                          missed.answersShown, shown_);
    if (!fresh) {
        missed.drawable = false;
        return Outcome::kGoOn;
    }
    asked = true;
    missed.answersShown.push_back(answerOf(*fresh));
    bool right = false;
    const Asking asking{.number = round,
                        .testStart = testStart,
                        .review = true,
                        .likeNumber = missed.number,
                        .forMiss = &missed.line};
    if (askProblem(*fresh, asking, right) == Outcome::kInputEnded) {
        return Outcome::kInputEnded;
    }
    missed.putRight = right;
    review.reviewReply(std::to_string(missed.number), right ? Verdict::kRight : Verdict::kWrong);
    return Outcome::kGoOn;
}

QuizDriver::Outcome QuizDriver::askProblem(const Problem& problem, const Asking& asking,
                                           bool& right) {
    // The first reply judged, once a hint has been given for it: the next
    // reply judged is the second try, which counts for nothing but itself.
    std::optional<ReplyAnalysis> hinted;
    // Review's heading says it of its problems; a test's says it here.
    if (!asking.review) {
        showWorkedExample(problem);
    }
    if (asking.forMiss != nullptr && !asking.review) {
        print(tr("Like one you missed before, with new numbers:\n"));
    }
    while (true) {
        // The clock is read per problem only for the log: the standard
        // drill reads it at the start and end of a test alone.
        const std::time_t askedAt = config_.problemLog ? clock_.now() : 0;
        const std::string text(problemText(problem));
        if (asking.review) {
            print(formatText(tr("Like %d.   %s =   "), asking.likeNumber, text.c_str()));
        } else {
            print(formatText("%2i.   %s =   ", asking.number, text.c_str()));
        }
        const auto reply = readNonEmptyLine();
        if (!reply) {
            return Outcome::kInputEnded;
        }
        const ReplyAnalysis analysis = judged(problem, *reply);
        logAnswer(problem, asking, *reply, analysis, askedAt, hinted.has_value());
        if (keepsShownProblems()) {
            shown_.note(problem, analysis.verdict);
        }
        if (const auto answer = firstAnswerTo(
                problem, analysis, {.inReview = asking.review, .afterHint = hinted.has_value()});
            levelsKnown() && answer) {
            mastery_.add(*answer);
        }
        if (analysis.verdict == Verdict::kCutShort) {
            print(cutShortText(problem, analysis, *reply));
            continue;  // not judged: the same problem again
        }
        if (config_.explain && analysis.verdict == Verdict::kNotANumber) {
            print(analysis.zeroDenominator ? zeroBottomText(problem, analysis)
                                           : howToTypeText(problem));
            continue;
        }
        if (hinted) {
            answerSecondTry(problem, analysis);
            return Outcome::kGoOn;
        }
        right = analysis.verdict == Verdict::kRight;
        if (!right && config_.hints && !asking.review) {
            if (const auto hint = hintText(problem, analysis, config_.pictures,
                                           stuckSkillOf(problem).has_value())) {
                print(tr("Not yet ... here is a hint.\n\n") + *hint);
                ++hintsGiven_;
                hinted = analysis;
                continue;  // the second try
            }
        }
        answerFirstReply(problem, asking, analysis);
        return Outcome::kGoOn;
    }
}

void QuizDriver::answerFirstReply(const Problem& problem, const Asking& asking,
                                  const ReplyAnalysis& analysis) {
    const bool right = analysis.verdict == Verdict::kRight;
    if (right && asking.review) {
        print(tr("That is right!\n\n"));
    } else if (right) {
        print(formatText(tr("That is right, %s!  Now you have %d out of %d\n\n"), name_.c_str(),
                         asking.rightBefore + 1, asking.number));
    } else {
        const std::string answer =
            config_.explain ? answerWords(problem) : std::string(answerText(problem));
        print(formatText(tr("Sorry ... the correct answer is   %s\n\n"), answer.c_str()));
    }
    if (!right && config_.explain) {
        print(explanationText(problem, analysis, config_.pictures));
    }
}

// After the second try the drill goes on as after any wrong first reply: the
// answer, and under --explain the working; a right second try is told so,
// and shown the working.
void QuizDriver::answerSecondTry(const Problem& problem, const ReplyAnalysis& second) {
    const std::string answer =
        config_.explain ? answerWords(problem) : std::string(answerText(problem));
    if (second.verdict == Verdict::kRight) {
        ++putRightAfterHint_;
        print(formatText(tr("That is right this time, well done! The answer is   %s\n\n"),
                         answer.c_str()));
        if (config_.explain) {
            print(workingText(problem, config_.pictures));
        }
        return;
    }
    print(formatText(tr("Sorry ... the correct answer is   %s\n\n"), answer.c_str()));
    if (config_.explain) {
        print(explanationText(problem, second, config_.pictures));
    } else if (second.verdict == Verdict::kRightValueWrongForm) {
        print(wrongFormReasonText(problem, second));
    }
}

std::optional<std::string> QuizDriver::readLine() {
    // Whatever the output is (a pipe too), the prompt is out before the wait.
    out_.flush();
    return lines_.readLine();
}

std::optional<std::string> QuizDriver::readNonEmptyLine() {
    auto line = readLine();
    while (line && line->empty()) {
        line = readLine();
    }
    return line;
}

void QuizDriver::loadLearnerHistory() {
    if (!(config_.review || config_.practice) || !config_.problemLog) {
        return;
    }
    ReviewQueue queue = problemsToReview(*config_.problemLog, name_);
    if (!queue.error.empty()) {
        sayOnce(
            config_.messages, saidLogFailure_,
            config_.practice ? tr("cannot read earlier answers") : tr("cannot read earlier misses"),
            *config_.problemLog, queue.error);
    }
    if (queue.firstNewerLine > 0 && config_.messages != nullptr) {
        sayNewerVersion(*config_.messages, config_.problemLog->string(), queue.firstNewerLine);
    }
    toReview_ = std::move(queue.problems);
    shown_ = std::move(queue.shown);
    mastery_ = queue.mastery;
}

void QuizDriver::logAnswer(const Problem& problem, const Asking& asking, const std::string& reply,
                           const ReplyAnalysis& analysis, std::time_t askedAt, bool secondTry) {
    if (!config_.problemLog) {
        return;
    }
    ProblemEntry entry = answeredEntry(problem, reply, analysis);
    entry.learner = name_;
    entry.testStart = isoTimeWithOffset(asking.testStart);
    entry.testId = testId_;
    entry.place = ++linesLogged_;
    entry.secondTry = secondTry;
    if (!secondTry) {
        firstReplyPlace_ = linesLogged_;
    }
    entry.number = asking.number;
    entry.seconds = static_cast<std::int64_t>(std::difftime(clock_.now(), askedAt));
    entry.review = asking.review;
    entry.practice = config_.practice;
    if (asking.forMiss != nullptr) {
        entry.forMiss = *asking.forMiss;
    }
    std::string failure;
    if (!appendWholeLines(*config_.problemLog, formatProblemEntry(entry), &failure,
                          &problemLogPatience_)) {
        sayOnce(config_.messages, saidLogFailure_, tr("cannot write"), *config_.problemLog,
                failure);
    }
}

// The plain drill says only right or wrong: nothing it shows or keeps
// needs the mistake a reply shows, so it is not looked for.
ReplyAnalysis QuizDriver::judged(const Problem& problem, std::string_view reply) const {
    if (config_.explain || config_.hints || config_.review || config_.practice ||
        config_.problemLog) {
        return analyseReply(
            problem, reply,
            config_.explain ? CutShortReplies::kAskedAgain : CutShortReplies::kJudgedAsRead);
    }
    ReplyAnalysis rightOrWrong;
    rightOrWrong.reading = readingOf(reply);
    rightOrWrong.verdict = rightOrWrong.reading && isAnswer(problem, rightOrWrong.reading->reply)
                               ? Verdict::kRight
                               : Verdict::kWrong;
    return rightOrWrong;
}

// Only review and practice choose problems by what was shown: the plain
// drill keeps nothing a problem.
bool QuizDriver::keepsShownProblems() const {
    return config_.review || config_.practice;
}

int QuizDriver::endOfInput() {
    print("\n");
    return 0;
}

void QuizDriver::print(std::string_view text) {
    out_ << text;
}

}  // namespace mixdrill
