#include "quiz/explanation.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

#include "console/display_text.h"
#include "problems/reply_reader.h"
#include "problems/worked_steps.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

std::string text(std::int64_t number) {
    return std::to_string(number);
}

// "3/4" or "3/4 and 1/2", for the fraction parts that are there.
std::string fractionsText(Fraction first, Fraction second) {
    if (first.numerator == 0 || second.numerator == 0) {
        return "the fraction " + fractionText(first.numerator == 0 ? second : first);
    }
    return "the fractions " + fractionText(first) + " and " + fractionText(second);
}

// The whole numbers of a problem, worked out: "the whole number 3" when
// only the first has one (or only the second, in a sum), else "the whole
// numbers, 3 - 1 = 2," (with the comma that closes it).
std::string wholesText(const Problem& problem) {
    const std::int64_t first = mixedParts(problem.first).whole;
    const std::int64_t second = mixedParts(problem.second).whole;
    const bool adding = problem.operation == Operation::kAdd;
    if (second == 0 || (first == 0 && adding)) {
        return "the whole number " + text(first + second);
    }
    return "the whole numbers, " + text(first) + " " + signOf(problem.operation) + " " +
           text(second) + " = " + text(adding ? first + second : first - second) + ",";
}

// The whole numbers worked out, plus a fraction, as a mixed number.
std::string withWholes(const Problem& problem, Fraction fraction) {
    const std::int64_t wholes = combined(mixedParts(problem.first).whole, problem.operation,
                                         mixedParts(problem.second).whole);
    return mixedNumberText(Fraction{wholes, 1} + fraction);
}

std::string_view verb(const Problem& problem) {
    return problem.operation == Operation::kAdd ? "added" : "subtracted";
}

std::string sameBottomAdvice(const Problem& problem) {
    const bool adding = problem.operation == Operation::kAdd;
    const std::int64_t first = problem.first.denominator;
    if (first == problem.second.denominator) {
        return "Both fractions already have the same bottom number (denominator), " + text(first) +
               ": keep it, and " + (adding ? "add" : "take away") + " only the tops.";
    }
    return std::string(
               "Fractions need the same bottom number (denominator) first; then only the "
               "tops are ") +
           (adding ? "added." : "subtracted.");
}

// "a + b = c" for two whole numbers.
std::string sumText(std::int64_t a, Operation operation, std::int64_t b) {
    return text(a) + " " + signOf(operation) + " " + text(b) + " = " +
           text(combined(a, operation, b));
}

// A reply as typed, from the numbers read: "1 3/18", "64/45", "4".
std::string typedText(const MixedReply& reply) {
    if (reply.numerator == 0 && reply.denominator == 1) {
        return text(reply.whole);
    }
    std::string fraction = text(reply.numerator) + "/" + text(reply.denominator);
    return reply.whole == 0 ? fraction : text(reply.whole) + " " + fraction;
}

// The reply as typed, from the numbers read.
std::string typedText(const ReplyAnalysis& analysis) {
    return typedText(analysis.reading ? analysis.reading->reply : MixedReply{});
}

std::string partsSeparatelyText(const Problem& problem, const ReplyAnalysis& analysis) {
    Fraction a = problem.first;
    Fraction b = problem.second;
    std::string which = fractionText(a) + " and " + fractionText(b);
    if (analysis.onFractionParts) {
        a = fractionPart(a);
        b = fractionPart(b);
        which = "the fractions " + fractionText(a) + " and " + fractionText(b);
    }
    const std::int64_t top = combined(a.numerator, problem.operation, b.numerator);
    const std::int64_t bottom = combined(a.denominator, problem.operation, b.denominator);
    std::string said = "It looks like you " + std::string(verb(problem)) +
                       " the tops and the bottoms of " + which +
                       " on their own: " + sumText(a.numerator, problem.operation, b.numerator) +
                       " and " + sumText(a.denominator, problem.operation, b.denominator) +
                       ", which makes " + text(top) + "/" + text(bottom);
    if (analysis.onFractionParts) {
        said += ", and with " + wholesText(problem) + " that gives " + typedText(analysis);
    }
    return said + ". " + sameBottomAdvice(problem);
}

std::string wholePartsOnlyText(const Problem& problem) {
    const MixedParts first = mixedParts(problem.first);
    const MixedParts second = mixedParts(problem.second);
    const bool both = first.whole != 0 && second.whole != 0;
    const std::string worked = both ? "worked out only " : "kept only ";
    return "It looks like you " + worked + wholesText(problem) + " and left out " +
           fractionsText(first.fraction, second.fraction) + ".";
}

std::string noCommonDenominatorText(const Problem& problem, const ReplyAnalysis& analysis) {
    const Fraction a = problem.first;
    const Fraction b = problem.second;
    const std::int64_t kept = analysis.keptDenominator;
    const Fraction other = a.denominator == kept ? b : a;
    const std::string keptText = text(kept);
    std::string said = "It looks like you " + std::string(verb(problem)) + " the tops of " +
                       fractionText(a) + " and " + fractionText(b) + ", " +
                       sumText(a.numerator, problem.operation, b.numerator) +
                       ", and kept the bottom number " + keptText + ". ";
    if (kept % other.denominator == 0) {
        return said + keptText + " fits both fractions, but " + fractionText(other) +
               " has to be written over " + keptText + " first: " + fractionText(other) + " = " +
               fractionText({other.numerator * (kept / other.denominator), kept}) + ".";
    }
    return said + "But " + keptText + " does not fit both fractions: " + fractionText(other) +
           " cannot be written over " + keptText +
           ". Give both fractions the same denominator first.";
}

std::string noRegroupingText(const Problem& problem) {
    const MixedParts first = mixedParts(problem.first);
    const MixedParts second = mixedParts(problem.second);
    const std::string ending = ", so borrow 1 from the whole number first.";
    if (first.fraction.numerator == 0) {
        return "It looks like you wrote down " + fractionText(second.fraction) +
               " instead of taking it away, and with " + wholesText(problem) + " got " +
               withWholes(problem, second.fraction) + ". " + text(first.whole) +
               " has no fraction part to take " + fractionText(second.fraction) + " from" + ending;
    }
    const Fraction gap = second.fraction - first.fraction;
    return "It looks like you took the smaller fraction from the bigger one, " +
           fractionText(second.fraction) + " - " + fractionText(first.fraction) + " = " +
           fractionText(gap) + ", and with " + wholesText(problem) + " got " +
           withWholes(problem, gap) + ". But " + fractionText(first.fraction) +
           " is smaller than " + fractionText(second.fraction) + ending;
}

std::string wrongSignText(const Problem& problem) {
    const std::string start = "Your answer is the right size, but it has the wrong sign: ";
    const std::string first = mixedNumberText(problem.first);
    const std::string second = mixedNumberText(problem.second);
    if (problem.operation == Operation::kAdd) {
        return start + "both numbers are above zero, so their sum is above zero too.";
    }
    if (answerOf(problem).numerator < 0) {
        return start + second + " is more than " + first +
               ", so taking it away leaves less than zero.";
    }
    return start + second + " is less than " + first + ", so taking it away leaves more than zero.";
}

// Which way a reply of the right value is not in the form asked for.
std::string wrongFormText(const Problem& problem, const ReplyAnalysis& analysis) {
    const std::string start = "Your answer has the right value, well done! But ";
    const std::string answer = answerWords(problem);
    const MixedReply reply = analysis.reading ? analysis.reading->reply : MixedReply{};
    const std::int64_t top = std::abs(std::int64_t{reply.numerator});
    const std::int64_t bottom = reply.denominator;
    const std::string part = text(top) + "/" + text(bottom);
    switch (analysis.mistake) {
        case Mistake::kImproperFraction:
            return start + "in " + part + " the top is bigger than the bottom: turn it into " +
                   "a mixed number, " + answer + ".";
        case Mistake::kNotLowestTerms: {
            const std::int64_t divisor = std::gcd(top, bottom);
            return start + "both numbers of " + part + " divide by " + text(divisor) +
                   ", so it is not in lowest terms: write " + answer + ".";
        }
        case Mistake::kWholeAsFraction:
            return start + typedText(reply) +
                   " is a whole number written as a fraction: " + "write it as " + answer + ".";
        default:
            break;
    }
    return start +
           "it is not written the way we want: as a mixed number in lowest terms, "
           "that is " +
           answer + ".";
}

// How a wrong reply also breaks the form asked for, after its mistake of
// value: "" for no such form error.
std::string formTooText(const ReplyAnalysis& analysis) {
    const MixedReply reply = analysis.reading ? analysis.reading->reply : MixedReply{};
    const std::int64_t top = std::abs(std::int64_t{reply.numerator});
    const std::int64_t bottom = reply.denominator;
    const std::string part = text(top) + "/" + text(bottom);
    switch (analysis.formToo) {
        case Mistake::kImproperFraction:
            return " Also, in " + part +
                   " the top is bigger than the bottom, so your answer is not a mixed number.";
        case Mistake::kNotLowestTerms:
            return " Also, both numbers of " + part + " divide by " + text(std::gcd(top, bottom)) +
                   ", so your answer is not in lowest terms.";
        case Mistake::kWholeAsFraction:
            return " Also, " + typedText(reply) + " is a whole number written as a fraction.";
        default:
            return "";
    }
}

std::string valueMistakeText(const Problem& problem, const ReplyAnalysis& analysis) {
    switch (analysis.mistake) {
        case Mistake::kPartsSeparately:
            return partsSeparatelyText(problem, analysis);
        case Mistake::kWholePartsOnly:
            return wholePartsOnlyText(problem);
        case Mistake::kNoCommonDenominator:
            return noCommonDenominatorText(problem, analysis);
        case Mistake::kNoRegrouping:
            return noRegroupingText(problem);
        case Mistake::kWrongSign:
            return wrongSignText(problem);
        case Mistake::kNotLowestTerms:
        case Mistake::kImproperFraction:
        case Mistake::kWholeAsFraction:
        case Mistake::kNone:
            break;
    }
    if (analysis.verdict == Verdict::kRightValueWrongForm) {
        return wrongFormText(problem, analysis);
    }
    return "Not quite. Here is how to work it out.";
}

std::string whatWentWrong(const Problem& problem, const ReplyAnalysis& analysis) {
    if (analysis.mistake != Mistake::kNone && analysis.verdict == Verdict::kWrong) {
        return valueMistakeText(problem, analysis) + formTooText(analysis);
    }
    return valueMistakeText(problem, analysis);
}

// The first example that is not the problem's answer, so that no example
// gives the answer away.
std::string_view example(const Problem& problem, std::initializer_list<std::string_view> some) {
    for (const std::string_view candidate : some) {
        if (candidate != answerText(problem)) {
            return candidate;
        }
    }
    return *some.begin();
}

std::string formsText(const Problem& problem) {
    return std::string("Write a mixed number like ") +
           std::string(example(problem, {"2 1/3", "3 1/4"})) + ", a fraction like " +
           std::string(example(problem, {"3/4", "2/5"})) + " or a whole number like " +
           std::string(example(problem, {"5", "6"})) + ".";
}

// A typed line as the drill quotes it: safe for any terminal, and cut after
// a few words.
std::string quoted(std::string_view typed) {
    constexpr std::size_t kLongest = 24;
    const bool cut = typed.size() > kLongest;
    std::string text = "\"";
    text += displayText(typed.substr(0, kLongest), false).text;
    text += cut ? "...\"" : "\"";
    return text;
}

std::string readOnlyText(const ReplyReading& reading, std::string_view reply) {
    return "I read only " + quoted(reading.read) + " of " + quoted(reply) + ": ";
}

std::string cutShortReason(const Problem& problem, const ReplyAnalysis& analysis,
                           std::string_view reply) {
    const ReplyReading& reading = *analysis.reading;
    switch (reading.cut) {
        case CutShort::kDecimalPoint:
        case CutShort::kDecimalComma:
            if (analysis.decimalOfAnswer) {
                return quoted(reply) +
                       " has the right value, well done! But it is a decimal: write it as a "
                       "mixed number in lowest terms, like " +
                       std::string(example(problem, {"2 1/3", "3 1/4"})) + ".";
            }
            return readOnlyText(reading, reply) + "a decimal " +
                   (reading.cut == CutShort::kDecimalPoint ? "point" : "comma") +
                   " is not part of a mixed number. " + formsText(problem);
        case CutShort::kSpaceBeforeSlash:
            return readOnlyText(reading, reply) + "a fraction has no space before its /. " +
                   formsText(problem);
        case CutShort::kInnerSign:
            return "I cannot read " + quoted(reply) +
                   " as one number: a minus sign goes only in front, like " +
                   std::string(example(problem, {"-1 1/2", "-2 1/3"})) +
                   ", and between the whole number and the fraction goes a space, like " +
                   std::string(example(problem, {"2 1/3", "3 1/4"})) + ".";
        case CutShort::kTextAfter:
            return readOnlyText(reading, reply) + "write the number alone, with nothing after it.";
        case CutShort::kNone:
            break;
    }
    return {};
}

// The numbers each step of workedSteps names, to draw after it: both
// numbers as fractions, and each over the common denominator where that
// rewrites it; the answer after the last step. Two whole numbers, worked in
// one step, are drawn with their answer after it.
std::vector<std::vector<Drawn>> workedPictures(const Problem& problem, std::size_t steps) {
    std::vector<std::vector<Drawn>> drawn(steps);
    const Fraction first = problem.first;
    const Fraction second = problem.second;
    if (first.denominator == 1 && second.denominator == 1 && steps == 1) {
        drawn[0] = {asMixed(first), asMixed(second)};
        if (answerOf(problem).numerator > 0) {
            drawn[0].push_back(asMixed(answerOf(problem)));
        }
        return drawn;
    }
    if (steps < 3) {
        return drawn;
    }
    if (first.denominator == second.denominator) {
        drawn[1] = {asWritten(first), asWritten(second)};
    } else {
        const std::int64_t common = commonMultiple(first.denominator, second.denominator);
        for (const Fraction operand : {first, second}) {
            drawn[1].push_back(asWritten(operand));
            if (operand.denominator != common) {
                drawn[1].push_back(asWritten(over(operand, common)));
            }
        }
    }
    if (answerOf(problem).numerator > 0) {
        drawn.back() = {asMixed(answerOf(problem))};
    }
    return drawn;
}

// The numbers each step of borrowSteps names: the two numbers, each with
// its fraction part over the common denominator where that rewrites it, the first number with its
// borrowed whole in parts, and the answer after the last step.
std::vector<std::vector<Drawn>> borrowPictures(const Problem& problem, std::size_t steps) {
    std::vector<std::vector<Drawn>> drawn(steps);
    const auto [firstWhole, firstPart] = mixedParts(problem.first);
    const auto [secondWhole, secondPart] = mixedParts(problem.second);
    const bool firstHasPart = firstPart.numerator != 0;
    const std::int64_t common = firstHasPart
                                    ? commonMultiple(firstPart.denominator, secondPart.denominator)
                                    : secondPart.denominator;
    const Fraction firstOver = firstHasPart ? over(firstPart, common) : Fraction{0, common};
    std::size_t borrowStep = 0;
    if (firstHasPart && firstPart.denominator != secondPart.denominator) {
        for (const auto& [whole, part] : {mixedParts(problem.first), mixedParts(problem.second)}) {
            drawn[0].push_back({whole, part});
            if (part.denominator != common) {
                drawn[0].push_back({whole, over(part, common)});
            }
        }
        borrowStep = 1;
    }
    if (borrowStep + 1 < steps) {
        drawn[borrowStep] = {{firstWhole - 1, {firstOver.numerator + common, common}}};
        // With no step before it, the number taken away is drawn here.
        if (borrowStep == 0) {
            drawn[0].push_back({secondWhole, over(secondPart, common)});
        }
    }
    drawn.back() = {asMixed(answerOf(problem))};
    return drawn;
}

}  // namespace

std::string answerWords(const Problem& problem) {
    return answerOf(problem).numerator == 0 ? "0" : std::string(answerText(problem));
}

std::string explanationText(const Problem& problem, const ReplyAnalysis& analysis,
                            Pictures pictures) {
    const std::string story = indented(whatWentWrong(problem, analysis));
    const auto storyLines = static_cast<std::size_t>(std::count(story.begin(), story.end(), '\n'));
    return story + workingText(problem, analysis, pictures,
                               kMostTeachingLines - std::min(storyLines, kMostTeachingLines));
}

std::string workingText(const Problem& problem, const ReplyAnalysis& analysis,
                        Pictures pictures, std::size_t mostLines) {
    // The judge names no regrouping only where there is a whole to borrow.
    const bool borrow = analysis.mistake == Mistake::kNoRegrouping;
    const std::vector<std::string> steps = borrow ? borrowSteps(problem) : workedSteps(problem);
    const std::vector<std::vector<Drawn>> drawn =
        pictures == Pictures::kNone ? std::vector<std::vector<Drawn>>(steps.size())
        : borrow                    ? borrowPictures(problem, steps.size())
                                    : workedPictures(problem, steps.size());
    std::vector<Illustrated> parts;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        parts.push_back({indented(steps[i]), drawn[i]});
    }
    // The blank line that closes the working is one of its lines.
    return illustratedText(parts, pictures, mostLines == 0 ? 0 : mostLines - 1) + "\n";
}

std::string howToTypeText(const Problem& problem) {
    return indented("That is not a number the drill can read. " + formsText(problem) +
                    " Put a minus sign in front for less than zero, like " +
                    std::string(example(problem, {"-1 1/2", "-2 1/3"})) +
                    ". Here is the same problem again.") +
           "\n";
}

std::string zeroBottomText(const Problem& problem, const ReplyAnalysis& analysis) {
    const MixedReply reply = analysis.reading ? analysis.reading->reply : MixedReply{};
    return indented(typedText(reply) +
                    " has 0 as its bottom number (denominator), and a fraction's bottom number "
                    "can never be 0. " +
                    formsText(problem) + " Here is the same problem again.") +
           "\n";
}

std::string cutShortText(const Problem& problem, const ReplyAnalysis& analysis,
                         std::string_view reply) {
    return indented(cutShortReason(problem, analysis, reply) + " Here is the same problem again.") +
           "\n";
}

}  // namespace mixdrill
