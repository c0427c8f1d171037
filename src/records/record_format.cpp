#include "records/record_format.h"

#include "console/format_text.h"
#include "records/time_text.h"

namespace mixdrill {
namespace {

const char* worded(const char* english, Wording wording) {
    return wording == Wording::kScreen ? tr(english) : english;
}

}  // namespace

std::string nameLine(std::string_view name, Wording wording) {
    return formatText("%s%.*s:\n", worded(kNameLabel, wording), static_cast<int>(name.size()),
                      name.data());
}

std::string endingTimeLine(const LocalTime& time, Wording wording) {
    return worded(kEndingLabel, wording) + timeText(time);
}

std::string startingTimeLine(const LocalTime& time, Wording wording) {
    return worded(kStartingLabel, wording) + timeText(time);
}

std::string secondsText(double seconds) {
    return formatText("%g", seconds);
}

std::string elapsedLine(double seconds, Wording wording) {
    return worded(kElapsedLabel, wording) + secondsText(seconds) + worded(kElapsedUnit, wording) +
           "\n";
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

std::string problemsText(int problemCount, Operations operations, Wording wording = Wording::kLog) {
    const std::string words(operationsText(operations));
    return formatText("%d%s%s%s", problemCount,
                      worded(problemCount == 1 ? kOneProblemText : kProblemsText, wording),
                      worded(words.c_str(), wording), worded(kMixedNumbersText, wording));
}

std::string narrowingText(const ProblemSettings& settings, Wording wording = Wording::kLog) {
    std::string text = settings.noNegative ? worded(kNoNegativeText, wording) : "";
    if (settings.seed) {
        text +=
            formatText("%s%u", worded(kSeedText, wording), static_cast<unsigned>(*settings.seed));
    }
    return text;
}

}  // namespace

std::string descriptionText(int problemCount, const ProblemSettings& settings) {
    return problemsText(problemCount, settings.operations, Wording::kScreen) +
           narrowingText(settings, Wording::kScreen);
}

std::string rangeText(const ProblemSettings& settings) {
    return formatText(tr("Numerators %d-%d, denominators %d-%d"), settings.low, settings.high,
                      settings.low, settings.high);
}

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
    text += kElapsedLabel + record.elapsedText + kElapsedUnit + "\n";
    const ProblemSettings& settings = record.settings;
    text += problemsText(record.problemCount, settings.operations) + "\n";
    text += formLine(settings);
    text += operandsLine(settings);
    text += formatText("%s%d%s%d%s%d%s%.*s\n", kResultsLabel, record.right, kRightOutOf,
                       record.problemCount, kGradeLabel, record.grade, kLetterLabel,
                       static_cast<int>(record.letter.size()), record.letter.data());
    text += formatText("%s%d\n", kRatingLabel, record.score);
    return text;
}

}  // namespace mixdrill
