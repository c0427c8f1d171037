/*
 * Builds the text of one log record from the fixed pieces in the header, with formatRecord joining
 * the lines in order. The parser makes its standard description lines from operationsText,
 * formLine and operandsLine, so changing their output also changes which logs can be read back.
 */
#include "records/record_format.h"

#include "console/format_text.h"
#include "records/time_text.h"

namespace mixdrill {
std::string nameLine(std::string_view name) {
    return formatText("%s%.*s:\n", kNameLabel, static_cast<int>(name.size()), name.data());
}

std::string endingTimeLine(const LocalTime& time) {
    // No newline is added because the time text brings its own; the parser demands one right after
    // the 24 characters of the time.
    return kEndingLabel + timeText(time);
}

std::string startingTimeLine(const LocalTime& time) {
    return kStartingLabel + timeText(time);
}

std::string secondsText(double seconds) {
    // Six significant digits at most: 73 gives "73", 1234567 gives "1.23457e+06".
    return formatText("%g", seconds);
}

std::string_view operationsText(Operations operations) {
    switch (operations) {
        case Operations::kAddOnly:
            return N_("add");
        case Operations::kSubtractOnly:
            return N_("subtract");
        case Operations::kBoth:
            break;
    }
    return N_("add/subtract");
}

namespace {

std::string problemsText(int problemCount, Operations operations) {
    const std::string words(operationsText(operations));
    return formatText("%d%s%s%s", problemCount, problemCount == 1 ? kOneProblemText : kProblemsText,
                      words.c_str(), kMixedNumbersText);
}

std::string narrowingText(const ProblemSettings& settings) {
    std::string text = settings.noNegative ? kNoNegativeText : "";
    if (settings.seed) {
        // Tests presence, not value, so seed 0 is still written. It must follow the no-negative
        // text, as readForm takes them in that order.
        text += formatText("%s%u", kSeedText, static_cast<unsigned>(*settings.seed));
    }
    return text;
}

}  // namespace

std::string formLine(const ProblemSettings& settings) {
    return kFormText + narrowingText(settings) + "\n";
}

std::string operandsLine(const ProblemSettings& settings) {
    return formatText("%s%d-%d / %d-%d%s\n", kOperandsLabel, settings.low, settings.high,
                      settings.low, settings.high, kOperandsEnd);
}

std::string formatRecord(const TestRecord& record) {
    std::string text = kSeparatorLine;
    text += nameLine(record.name);
    text += endingTimeLine(record.ended);
    text += startingTimeLine(record.started);
    // Uses the stored text, not the numeric elapsed, so a parsed record keeps its original digits.
    text += kElapsedLabel + record.elapsedText + kElapsedUnit + "\n";
    const ProblemSettings& settings = record.settings;
    text += problemsText(record.problemCount, settings.operations) + "\n";
    text += formLine(settings);
    text += operandsLine(settings);
    // The parser accepts only a grade rounded down: 2 right out of 3 must say 66%.
    text += formatText("%s%d%s%d%s%d%s%.*s\n", kResultsLabel, record.right, kRightOutOf,
                       record.problemCount, kGradeLabel, record.grade, kLetterLabel,
                       static_cast<int>(record.letter.size()), record.letter.data());
    text += formatText("%s%d\n", kRatingLabel, record.score);
    return text;
}

}  // namespace mixdrill
