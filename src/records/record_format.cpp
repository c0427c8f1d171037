#include "records/record_format.h"

#include "records/format_text.h"
#include "records/time_text.h"

namespace mixdrill {

std::string nameLine(std::string_view name) {
    return formatText("%s%.*s:\n", kNameLabel, static_cast<int>(name.size()), name.data());
}

std::string endingTimeLine(const LocalTime& time) {
    return kEndingLabel + timeText(time);
}

std::string startingTimeLine(const LocalTime& time) {
    return kStartingLabel + timeText(time);
}

std::string secondsText(double seconds) {
    return formatText("%g", seconds);
}

std::string elapsedLine(double seconds) {
    return kElapsedLabel + secondsText(seconds) + kElapsedUnit + "\n";
}

std::string formatRecord(const TestRecord& record) {
    std::string text = kSeparatorLine;
    text += nameLine(record.name);
    text += endingTimeLine(record.ended);
    text += startingTimeLine(record.started);
    text += kElapsedLabel + record.elapsedText + kElapsedUnit + "\n";
    text += formatText("%d%s\n", record.problemCount, kProblemsText);
    text += kFormLine;
    text += kOperandsLine;
    text += formatText("%s%d%s%d%s%d%s%.*s\n", kResultsLabel, record.right, kRightOutOf,
                       record.problemCount, kGradeLabel, record.grade, kLetterLabel,
                       static_cast<int>(record.letter.size()), record.letter.data());
    text += formatText("%s%d\n", kRatingLabel, record.score);
    return text;
}

}  // namespace mixdrill
