#include "quiz/worksheet.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/format_text.h"
#include "problems/mixed_problem.h"
#include "problems/random_source.h"
#include "quiz/explanation.h"
#include "records/record_format.h"

namespace mixdrill {

namespace {

// Blank lines left under each problem for the working.
constexpr int kWorkingLines = 5;

// Where the learner writes who they are and when, to hand the sheet in.
constexpr std::string_view kNameAndDate =
    "Name: ____________________________    Date: ______________\n";

}  // namespace

void writeWorksheet(std::ostream& out, int count, ProblemSettings settings, std::uint32_t seed) {
    settings.seed = seed;
    RandomSource random;
    random.seed(seed);
    MixedProblem problem(random, settings);
    const std::string description = descriptionText(count, settings);
    out << "Worksheet: " << description << '\n'
        << rangeText(settings) << '\n'
        << "Answer with mixed numbers in lowest terms.\n\n"
        << kNameAndDate << '\n';
    std::vector<std::string> answers;
    for (int number = 1; number <= count; ++number) {
        out << formatText("%2d.   %s =   __________\n", number,
                          std::string(problem.problemText()).c_str())
            << std::string(kWorkingLines, '\n');
        answers.push_back(formatText("%2d.   %s\n", number, answerWords(problem).c_str()));
        problem.generate();
    }
    // A form feed puts the key on a page of its own when printed, so that
    // the problems can be handed out without it; the key names its sheet.
    out << "\fAnswer key: " << description << '\n';
    for (const std::string& answer : answers) {
        out << answer;
    }
}

}  // namespace mixdrill
