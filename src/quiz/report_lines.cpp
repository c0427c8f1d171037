/*
 * Builds the report's text from translated formats, looked up with tr or trn and filled in by
 * formatText. Two local helpers supply the parts that vary by language: the date, and the phrase
 * for the operations asked. A translated format must take the same arguments as its English key,
 * since the calls pass them by position.
 */
#include "quiz/report_lines.h"

#include "console/format_text.h"
#include "console/translation.h"
#include "records/record_format.h"
#include "records/time_text.h"

namespace mixdrill {
namespace {

// The time as the language writes it, else as the records log does.
std::string shownTime(const LocalTime& time) {
    // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    parts.tm_sec = time.second;
    parts.tm_wday = time.weekday();
    // Negative leaves open whether daylight saving time applies.
    parts.tm_isdst = -1;
    std::string inLanguage = dateTimeInLanguage(parts);
    if (!inLanguage.empty()) {
        return inLanguage;
    }
    std::string english = timeText(time);
    english.pop_back();  // its newline
    return english;
}

std::string_view operationsPhrase(Operations operations) {
    switch (operations) {
        case Operations::kAddOnly:
            return tr("add mixed numbers");
        case Operations::kSubtractOnly:
            return tr("subtract mixed numbers");
        case Operations::kBoth:
            // Leaves the switch for the general phrase below, which also serves a value outside
            // the enumerators.
            break;
    }
    return tr("add/subtract mixed numbers");
}

}  // namespace

std::string nameScreenLine(std::string_view name) {
    // A string_view need not end in a null, so its length goes along as the precision.
    return formatText(tr("Test results for %.*s:\n"), static_cast<int>(name.size()), name.data());
}

std::string endingTimeScreenLine(const LocalTime& time) {
    return formatText(tr("Ending time:    %s\n"), shownTime(time).c_str());
}

std::string startingTimeScreenLine(const LocalTime& time) {
    return formatText(tr("Starting time:  %s\n"), shownTime(time).c_str());
}

// The count only picks the plural form: 73.9 gives 73, and a negative or NaN time gives 0,
// avoiding an undefined conversion.
std::string elapsedScreenLine(double seconds) {
    // Whole seconds, as the drill's clock counts them.
    const auto count = seconds > 0 ? static_cast<unsigned long>(seconds) : 0UL;
    return formatText(trn("Elapsed time:   %s seconds.\n", "Elapsed time:   %s seconds.\n", count),
                      secondsText(seconds).c_str());
}

std::string descriptionText(int problemCount, const ProblemSettings& settings) {
    std::string text = formatText(
        trn("%d problem", "%d problems", static_cast<unsigned long>(problemCount)), problemCount);
    text.append(", ").append(operationsPhrase(settings.operations));
    if (settings.noNegative) {
        text.append(", ").append(tr("no negative results"));
    }
    // Tests presence, not value, so a seed of 0 is still shown.
    if (settings.seed) {
        text.append(", ").append(formatText(tr("seed %u"), static_cast<unsigned>(*settings.seed)));
    }
    return text;
}

std::string rangeText(const ProblemSettings& settings) {
    return formatText(tr("Numerators %d-%d, denominators %d-%d"), settings.low, settings.high,
                      settings.low, settings.high);
}

}  // namespace mixdrill
