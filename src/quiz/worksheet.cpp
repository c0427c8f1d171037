#include "quiz/worksheet.h"

#include <string>
#include <vector>

#include "console/format_text.h"
#include "problems/mixed_problem.h"
#include "problems/random_source.h"
#include "quiz/explanation.h"
#include "records/record_format.h"

namespace mixdrill {

void writeWorksheet(std::ostream& out, int count, ProblemSettings settings, std::uint32_t seed) {
    settings.seed = seed;
    RandomSource random;
    random.seed(seed);
    MixedProblem problem(random, settings);
    out << "Worksheet: " << descriptionText(count, settings) << '\n'
        << rangeText(settings) << '\n'
        << "Answer with mixed numbers in lowest terms.\n\n";
    std::vector<std::string> answers;
    for (int number = 1; number <= count; ++number) {
        out << formatText("%2d.   %s =   __________\n\n", number,
                          std::string(problem.problemText()).c_str());
        answers.push_back(formatText("%2d.   %s\n", number, answerWords(problem).c_str()));
        problem.generate();
    }
    out << "Answer key\n";
    for (const std::string& answer : answers) {
        out << answer;
    }
}

}  // namespace mixdrill
