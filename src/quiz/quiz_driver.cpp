#include "quiz/quiz_driver.h"

#include "quiz/grading.h"
#include "quiz/test_report.h"
#include "records/format_text.h"
#include "records/problem_count.h"
#include "records/record_format.h"

namespace mixdrill {
namespace {

constexpr DrawRange kOperandRange{1, 10};

bool startsWithYes(std::string_view answer) {
    return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
}

}  // namespace

QuizDriver::QuizDriver(std::istream& in, std::ostream& out, Clock& clock,
                       std::filesystem::path recordsPath)
    : lines_(in), out_(out), clock_(clock), recordsPath_(std::move(recordsPath)) {}

int QuizDriver::run() {
    random_.seedFromClock(clock_.now());
    print("Quillmont Software -- add/subtract mixed numbers(ez)\n\n");
    print("mixdrill.exe -- free Quillmont software\n");
    print("Dedicated to Venmora\n\n");
    print("What is your name? ");
    auto name = lines_.readLine();
    if (!name) {
        return endOfInput();
    }
    name_ = std::move(*name);

    MixedProblem problem(random_, kOperandRange, kOperandRange, kOperandRange, kOperandRange);
    do {
        if (runTest(problem) == Outcome::kInputEnded) {
            return endOfInput();
        }
        print("\nDo you want to go again? (y or n) ");
        const auto answer = lines_.readLine();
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
    print(startingTimeLine(localTimeAt(startTime)));
    print("\n\nOk, GO!!!   Good luck!!!\n\n");
    print("ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n");
    for (int number = 1; number <= ProblemCount; ++number) {
        if (askProblem(problem, number, rightCount) == Outcome::kInputEnded) {
            return Outcome::kInputEnded;
        }
    }
    const std::time_t endTime = clock_.now();
    reportTest(out_, recordsPath_, gradeTest(name_, rightCount, startTime, endTime));
    return Outcome::kGoOn;
}

QuizDriver::Outcome QuizDriver::askProblem(MixedProblem& problem, int number, int& rightCount) {
    print(formatText("%2i.   %s", number, std::string(problem.problemText()).c_str()));
    const auto reply = readNonEmptyLine();
    if (!reply) {
        return Outcome::kInputEnded;
    }
    if (problem.checkReply(*reply)) {
        ++rightCount;
        print(formatText("That is right, %s!  Now you have %d out of %d\n\n", name_.c_str(),
                         rightCount, number));
    } else {
        print(formatText("Sorry ... the correct answer is   %s\n\n",
                         std::string(problem.answerText()).c_str()));
    }
    problem.generate();
    return Outcome::kGoOn;
}

std::optional<std::string> QuizDriver::readNonEmptyLine() {
    auto line = lines_.readLine();
    while (line && line->empty()) {
        line = lines_.readLine();
    }
    return line;
}

int QuizDriver::endOfInput() {
    print("\n");
    return 0;
}

void QuizDriver::print(std::string_view text) {
    out_ << text;
}

}  // namespace mixdrill
