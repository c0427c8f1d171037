#include "quiz/quiz_driver.h"

#include <algorithm>

#include "quiz/explanation.h"
#include "quiz/grading.h"
#include "quiz/test_report.h"
#include "records/format_text.h"
#include "records/local_time.h"
#include "records/log_append.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

// At most this many problems from earlier runs come back in one test.
constexpr std::size_t kMostReviewedPerTest = 3;
// A missed problem is asked again until it is right, at most this often.
constexpr int kReviewTries = 3;

bool startsWithYes(std::string_view answer) {
    return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
}

// Says what could not be done with a file, and why (when there is somewhere
// to say it), the first time only.
void sayOnce(Messages* messages, bool& said, std::string_view what,
             const std::filesystem::path& path, std::string_view why) {
    if (messages != nullptr && !said) {
        messages->say(std::string(what) + " " + messages->shown(path.string()) + ": " +
                      std::string(why));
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
    : lines_(in), out_(out), clock_(clock), config_(std::move(config)) {}

int QuizDriver::run() {
    if (config_.settings.seed) {
        random_.seed(*config_.settings.seed);
    } else {
        random_.seedFromClock(clock_.now());
    }
    print("Quillmont Software -- add/subtract mixed numbers(ez)\n\n");
    print("mixdrill.exe -- free Quillmont software\n");
    print("Dedicated to Venmora\n\n");
    print("What is your name? ");
    auto name = readLine();
    if (!name) {
        return endOfInput();
    }
    // Shown and recorded as a C string, the name ends at a NUL everywhere.
    name_ = name->substr(0, name->find('\0'));
    loadReviewQueue();

    MixedProblem problem(random_, config_.settings);
    do {
        if (runTest(problem) == Outcome::kInputEnded) {
            return endOfInput();
        }
        print("\nDo you want to go again? (y or n) ");
        const auto answer = readLine();
        if (!answer) {
            return endOfInput();
        }
        if (!startsWithYes(*answer)) {
            return 0;
        }
    } while (true);
}

QuizDriver::Outcome QuizDriver::runTest(MixedProblem& problem) {
    int rightCount = 0;
    const std::time_t startTime = clock_.now();
    linesLogged_ = 0;
    print(startingTimeLine(localTimeAt(startTime)));
    print("\n\nOk, GO!!!   Good luck!!!\n\n");
    print(config_.settings.operations == Operations::kSubtractOnly
              ? "SUBTRACT FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n"
              : "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n");
    std::vector<MixedProblem> missed;
    for (int number = 1; number <= config_.problemCount; ++number) {
        // A problem missed in an earlier run comes back in place of the one
        // drawn, which is drawn all the same, so the draws stay as they were.
        MixedProblem asked = problem;
        const auto earlier = static_cast<std::size_t>(number - 1);
        if (earlier < std::min(toReview_.size(), kMostReviewedPerTest)) {
            const MissedProblem& again = toReview_[earlier];
            asked.set(again.first, again.sign, again.second);
        }
        bool right = false;
        if (askProblem(asked, {number, startTime, false, rightCount}, right) ==
            Outcome::kInputEnded) {
            return Outcome::kInputEnded;
        }
        rightCount += right ? 1 : 0;
        if (!right && config_.review) {
            missed.push_back(asked);
        }
        problem.generate();
    }
    toReview_.erase(toReview_.begin(),
                    toReview_.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(toReview_.size(), kMostReviewedPerTest)));
    if (reviewMissed(missed, startTime) == Outcome::kInputEnded) {
        return Outcome::kInputEnded;
    }
    const std::time_t endTime = clock_.now();
    const TestRecord result =
        gradeTest(name_, rightCount, startTime, endTime, config_.problemCount, config_.settings);
    std::string failure;
    if (!reportTest(out_, config_.recordsPath, result, &failure) && config_.sayRecordFailures) {
        sayOnce(config_.messages, saidRecordFailure_, "cannot write the record to",
                config_.recordsPath, failure);
    }
    return Outcome::kGoOn;
}

QuizDriver::Outcome QuizDriver::reviewMissed(const std::vector<MixedProblem>& missed,
                                             std::time_t testStart) {
    if (missed.empty()) {
        return Outcome::kGoOn;
    }
    print("Once more, the problems you missed:\n\n");
    for (const MixedProblem& problem : missed) {
        bool right = false;
        for (int attempt = 1; attempt <= kReviewTries && !right; ++attempt) {
            if (askProblem(problem, {attempt, testStart, true, 0}, right) == Outcome::kInputEnded) {
                return Outcome::kInputEnded;
            }
        }
    }
    return Outcome::kGoOn;
}

QuizDriver::Outcome QuizDriver::askProblem(const MixedProblem& problem, const Asking& asking,
                                           bool& right) {
    while (true) {
        // The clock is read per problem only for the log: the standard
        // drill reads it at the start and end of a test alone.
        const std::time_t askedAt = config_.problemLog ? clock_.now() : 0;
        if (asking.review) {
            print(formatText("Again.   %s", std::string(problem.problemText()).c_str()));
        } else {
            print(
                formatText("%2i.   %s", asking.number, std::string(problem.problemText()).c_str()));
        }
        const auto reply = readNonEmptyLine();
        if (!reply) {
            return Outcome::kInputEnded;
        }
        if (const auto misread = config_.explain ? cutShortText(problem, *reply) : std::nullopt) {
            logAnswer(problem, asking, *reply, {Verdict::kCutShort, Mistake::kNone}, askedAt);
            print(*misread);
            continue;  // not judged: the same problem again
        }
        const ReplyAnalysis analysis = analyseReply(problem, *reply);
        logAnswer(problem, asking, *reply, analysis, askedAt);
        if (config_.explain && analysis.verdict == Verdict::kNotANumber) {
            print(howToTypeText(problem));
            continue;
        }
        right = analysis.verdict == Verdict::kRight;
        const bool triesLeft = asking.review && asking.number < kReviewTries;
        if (asking.review && right) {
            print("That is right!\n\n");
        } else if (!right && triesLeft) {
            print("Not yet ... try it once more.\n\n");
            return Outcome::kGoOn;
        } else if (right) {
            print(formatText("That is right, %s!  Now you have %d out of %d\n\n", name_.c_str(),
                             asking.rightBefore + 1, asking.number));
        } else {
            print(formatText("Sorry ... the correct answer is   %s\n\n",
                             std::string(problem.answerText()).c_str()));
        }
        if (!right && config_.explain) {
            print(explanationText(problem, analysis));
        }
        return Outcome::kGoOn;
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

void QuizDriver::loadReviewQueue() {
    if (!config_.review || !config_.problemLog) {
        return;
    }
    ReviewQueue queue = problemsToReview(*config_.problemLog, name_);
    if (!queue.error.empty()) {
        sayOnce(config_.messages, saidLogFailure_, "cannot read earlier misses from",
                *config_.problemLog, queue.error);
    }
    toReview_ = std::move(queue.problems);
}

void QuizDriver::logAnswer(const MixedProblem& problem, const Asking& asking,
                           const std::string& reply, const ReplyAnalysis& analysis,
                           std::time_t askedAt) {
    if (!config_.problemLog) {
        return;
    }
    ProblemEntry entry;
    entry.learner = name_;
    entry.testStart = isoTimeWithOffset(asking.testStart);
    entry.place = ++linesLogged_;
    entry.number = asking.number;
    entry.first = problem.first();
    entry.sign = problem.operatorSign();
    entry.second = problem.second();
    std::string_view text = problem.problemText();
    text.remove_suffix(std::min(text.size(), std::string_view(" =   ").size()));
    entry.problem = text;
    entry.answer = problem.answerText();
    entry.reply = reply;
    entry.verdict = analysis.verdict;
    entry.mistake = analysis.mistake;
    entry.seconds = static_cast<std::int64_t>(std::difftime(clock_.now(), askedAt));
    entry.skills = skillsOf(problem);
    entry.review = asking.review;
    std::string failure;
    if (!appendWholeLines(*config_.problemLog, formatProblemEntry(entry), &failure)) {
        sayOnce(config_.messages, saidLogFailure_, "cannot write to", *config_.problemLog, failure);
    }
}

int QuizDriver::endOfInput() {
    print("\n");
    return 0;
}

void QuizDriver::print(std::string_view text) {
    out_ << text;
}

}  // namespace mixdrill
