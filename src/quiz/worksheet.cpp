#include "quiz/worksheet.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/format_text.h"
#include "console/translation.h"
#include "problems/problem_generator.h"
#include "problems/random_source.h"
#include "quiz/explanation.h"
#include "quiz/report_lines.h"
#include "quiz/teaching_lines.h"
#include "records/record_format.h"

namespace mixdrill {

namespace {

// Blank lines left under each problem for the working.
constexpr int kWorkingLines = 5;

// Where the learner writes who they are and when, to hand the sheet in.
constexpr const char* kNameAndDate =
    N_("Name: ____________________________    Date: ______________\n");

}  // namespace

void writeWorksheet(std::ostream& out, int count, ProblemSettings settings, std::uint32_t seed) {
    RandomSource random;
    random.seed(seed);
    settings.seed = seed;
    ProblemGenerator generator(random, settings);
    std::vector<Problem> problems;
    for (int number = 1; number <= count; ++number) {
        problems.push_back(generator.next());
    }
    writeWorksheetOf(out, problems, settings, seed, "");
}

void writeWorksheetOf(std::ostream& out, const std::vector<Problem>& problems,
                      ProblemSettings settings, std::uint32_t seed, std::string_view about) {
    settings.seed = seed;
    const std::string description = descriptionText(static_cast<int>(problems.size()), settings);
    out << fittedInLanguage(formatText(tr("Worksheet: %s\n"), description.c_str()), "    ")
        << rangeText(settings) << '\n'
        << fittedInLanguage(std::string(about), "")
        << tr("Answer with mixed numbers in lowest terms.\n\n") << tr(kNameAndDate) << '\n';
    int number = 0;
    for (const Problem& problem : problems) {
        out << formatText("%2d.   %s =   __________\n", ++number, problemText(problem).c_str())
            << std::string(kWorkingLines, '\n');
    }
    // A form feed puts the key on a page of its own when printed, so that
    // the problems can be handed out without it; the key names its sheet.
    out << '\f'
        << fittedInLanguage(formatText(tr("Answer key: %s\n"), description.c_str()), "    ");
    number = 0;
    for (const Problem& problem : problems) {
        out << formatText("%2d.   %s\n", ++number, answerWords(problem).c_str());
    }
}

}  // namespace mixdrill
