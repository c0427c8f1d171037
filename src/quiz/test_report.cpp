#include "quiz/test_report.h"

#include "quiz/format_text.h"
#include "quiz/records_file.h"
#include "quiz/separator_line.h"
#include "quiz/time_text.h"

namespace mixdrill {

void reportTest(std::ostream& out, const std::filesystem::path& recordsPath,
                const TestResult& result) {
    const std::string endText = timeText(result.endTime);
    const std::string startText = timeText(result.startTime);
    out << kSeparatorLine;
    out << formatText("Test results for %s:\n", result.name.c_str());
    out << formatText("Ending time:    %s", endText.c_str());
    out << formatText("Starting time:  %s", startText.c_str());
    out << formatText("Elapsed time:   %lg seconds.\n\n", result.elapsed);
    out << formatText("Test description: %d problems, add/subtract mixed numbers\n",
                      result.problemCount);
    out << "Numerators 1-10, denominators 1-10\n";

    RecordsFile records(recordsPath);
    records.openWithHeader(result, endText, startText);
    out << formatText("You got %d right out of %d.  Grade is %d%% -- %s\n", result.right,
                      result.problemCount, result.grade, result.letter);
    records.writeResults(result);
    out << formatText("Timed performance score is %d\n", result.score);
    records.writeRatingAndClose(result);
}

}  // namespace mixdrill
