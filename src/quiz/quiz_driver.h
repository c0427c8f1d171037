#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "problems/mixed_problem.h"
#include "problems/random_source.h"
#include "quiz/clock.h"
#include "quiz/line_reader.h"

namespace mixdrill {

// The whole console dialogue: banners, the learner's name, then tests of
// ProblemCount problems, each closed by its report and record, until the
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

    // Runs the dialogue to its end and yields the exit status, always 0.
    int run();

private:
    enum class Outcome { kGoOn, kInputEnded };

    Outcome runTest(MixedProblem& problem);
    Outcome askProblem(MixedProblem& problem, int number, int& rightCount);
    std::optional<std::string> readNonEmptyLine();
    int endOfInput();
    void print(std::string_view text);

    LineReader lines_;
    std::ostream& out_;
    Clock& clock_;
    std::filesystem::path recordsPath_;
    RandomSource random_;
    std::string name_;
};

}  // namespace mixdrill
