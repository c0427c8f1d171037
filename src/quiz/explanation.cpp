#include "quiz/explanation.h"

#include <string_view>

#include "problems/worked_steps.h"

namespace mixdrill {
namespace {

std::string whatWentWrong(const MixedProblem& problem, const ReplyAnalysis& analysis) {
    const bool adding = problem.operatorSign() == '+';
    const std::string answer(problem.answerText());
    switch (analysis.mistake) {
        case Mistake::kPartsSeparately:
            return std::string("It looks like you ") + (adding ? "added" : "subtracted") +
                   " the tops and the bottoms on their own. Fractions need the same bottom "
                   "number (denominator) first; then only the tops are " +
                   (adding ? "added." : "subtracted.");
        case Mistake::kWholePartsOnly:
            return "It looks like you worked out the whole numbers but left out the fractions.";
        case Mistake::kNoCommonDenominator:
            return std::string("It looks like you ") + (adding ? "added" : "subtracted") +
                   " the tops but kept a bottom number that does not fit both fractions. Give "
                   "both fractions the same denominator first.";
        case Mistake::kNoRegrouping:
            return "It looks like you took the smaller fraction from the bigger one. When the "
                   "first fraction is smaller, borrow 1 from the whole number first.";
        case Mistake::kWrongSign:
            return "Your answer is the right size, but it has the wrong sign.";
        case Mistake::kNotLowestTerms:
        case Mistake::kImproperFraction:
        case Mistake::kWholeAsFraction:
        case Mistake::kNone:
            break;
    }
    if (analysis.verdict == Verdict::kRightValueWrongForm) {
        return "Your answer has the right value, well done! But it is not written the way we "
               "want: as a mixed number in lowest terms, that is " +
               answer + ".";
    }
    return "Not quite. Here is how to work it out.";
}

// Lines of at most kWidth columns after the indent, broken between words.
std::string indented(const std::string& sentence) {
    constexpr std::size_t kWidth = 72;
    constexpr std::string_view kIndent = "    ";
    std::string text;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < sentence.size()) {
        std::size_t end = sentence.find(' ', start);
        end = end == std::string::npos ? sentence.size() : end;
        const std::size_t wordLength = end - start;
        if (lineLength == 0) {
            text += kIndent;
        } else if (lineLength + 1 + wordLength > kWidth) {
            text += "\n";
            text += kIndent;
            lineLength = 0;
        } else {
            text += ' ';
            ++lineLength;
        }
        text.append(sentence, start, wordLength);
        lineLength += wordLength;
        start = end + 1;
    }
    return text + "\n";
}

}  // namespace

std::string explanationText(const MixedProblem& problem, const ReplyAnalysis& analysis) {
    std::string text = indented(whatWentWrong(problem, analysis));
    for (const std::string& step : workedSteps(problem)) {
        text += indented(step);
    }
    return text + "\n";
}

std::string howToTypeText() {
    return "    That is not a number the drill can read. Type a mixed number like 2 1/3,\n"
           "    a fraction like 3/4, or a whole number like 5; put a minus sign in front\n"
           "    for less than zero, like -1 1/2. Here is the same problem again.\n\n";
}

}  // namespace mixdrill
