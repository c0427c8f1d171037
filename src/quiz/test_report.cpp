/*
 * Shows a finished test on the screen and then logs it, both from the one TestRecord. The screen
 * lines come from shared helpers and translated messages; the record is formatted apart from them
 * and appended last, and that append decides the result.
 */
#include "quiz/test_report.h"

#include "console/format_text.h"
#include "console/translation.h"
#include "files/log_append.h"
#include "quiz/report_lines.h"
#include "quiz/teaching_lines.h"
#include "records/record_format.h"

namespace mixdrill {

bool reportTest(std::ostream& out, const std::filesystem::path& recordsPath,
                const TestRecord& result, std::string* why, std::string_view afterGrade) {
    out << kSeparatorLine << nameScreenLine(result.name) << endingTimeScreenLine(result.ended)
        << startingTimeScreenLine(result.started) << elapsedScreenLine(result.elapsed) << '\n';
    out << fittedInLanguage(
        formatText(tr("Test description: %s\n"),
                   descriptionText(result.problemCount, result.settings).c_str()),
        "    ");
    out << rangeText(result.settings) << '\n';
    // The plural form follows the number right, not the number of problems. The letter is passed
    // with its length for "%.*s", so it needs no terminating null.
    out << formatText(trn("You got %d right out of %d.  Grade is %d%% -- %.*s\n",
                          "You got %d right out of %d.  Grade is %d%% -- %.*s\n",
                          static_cast<unsigned long>(result.right)),
                      result.right, result.problemCount, result.grade,
                      static_cast<int>(result.letter.size()), result.letter.data());
    out << afterGrade;
    out << formatText(tr("Timed performance score is %d\n"), result.score);
    return appendWholeLines(recordsPath, formatRecord(result), why);
}

}  // namespace mixdrill
