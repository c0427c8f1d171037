#include "quiz/hint.h"

#include <vector>

#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

// A hint's sentence and the numbers it names, to be drawn after it.
struct Hint {
    std::string sentence;
    std::vector<Drawn> named;
};

std::string text(std::int64_t number) {
    return std::to_string(number);
}

Hint partsSeparatelyHint(const Problem& problem, const ReplyAnalysis& analysis) {
    Fraction a = problem.first;
    Fraction b = problem.second;
    std::string which = fractionText(a) + " and " + fractionText(b);
    if (analysis.onFractionParts) {
        a = fractionPart(a);
        b = fractionPart(b);
        which = "the fractions " + fractionText(a) + " and " + fractionText(b);
    }
    const bool adding = problem.operation == Operation::kAdd;
    const std::string done = adding ? "added" : "taken away";
    std::string said =
        "Hint: the tops and the bottoms of " + which + " are not " + done + " on their own. ";
    if (a.denominator == b.denominator) {
        said += "Both already have the bottom number (denominator) " + text(a.denominator) +
                ", so keep it and " + (adding ? "add" : "take away") + " only the tops.";
    } else {
        said += "Once the bottom numbers (denominators) match, only the tops are " + done + ".";
    }
    return {said, {asWritten(a), asWritten(b)}};
}

Hint noCommonDenominatorHint(const Problem& problem, const ReplyAnalysis& analysis) {
    const Fraction a = problem.first;
    const Fraction b = problem.second;
    const std::string bottoms = text(a.denominator) + " and " + text(b.denominator);
    const std::int64_t kept = analysis.keptDenominator;
    const Fraction other = a.denominator == kept ? b : a;
    // A kept bottom number both go into was the right one to use: the other
    // fraction was not rewritten over it.
    const std::string then =
        kept > 0 && kept % other.denominator == 0
            ? text(kept) + " is a number that " + bottoms + " both go into, but " +
                  fractionText(other) + " has to be written over " + text(kept) + " first."
            : "Write both fractions over a number that " + bottoms + " both go into first.";
    return {"Hint: " + fractionText(a) + " and " + fractionText(b) +
                " have different bottom numbers (denominators), " + bottoms + ". " + then,
            {asWritten(a), asWritten(b)}};
}

Hint noRegroupingHint(const Problem& problem) {
    const MixedParts first = mixedParts(problem.first);
    const MixedParts second = mixedParts(problem.second);
    const std::string taken = fractionText(second.fraction);
    if (first.fraction.numerator == 0) {
        return {"Hint: " + text(first.whole) + " has no fraction part to take " + taken +
                    " from, so borrow 1 from it first.",
                {asMixed(problem.first), asWritten(second.fraction)}};
    }
    return {"Hint: " + fractionText(first.fraction) + " is smaller than " + taken + ", so " +
                taken + " cannot be taken from it: borrow 1 from the whole number " +
                text(first.whole) + " first.",
            {asWritten(first.fraction), asWritten(second.fraction)}};
}

Hint wrongSignHint(const Problem& problem) {
    const std::vector<Drawn> both = {asMixed(problem.first), asMixed(problem.second)};
    if (problem.operation == Operation::kAdd) {
        return {"Hint: both numbers are above zero, so their sum is above zero too.", both};
    }
    const std::string first = mixedNumberText(problem.first);
    const std::string second = mixedNumberText(problem.second);
    if (answerOf(problem).numerator < 0) {
        return {"Hint: " + second + " is more than " + first +
                    ", so taking it away leaves less than zero.",
                both};
    }
    return {
        "Hint: " + second + " is less than " + first + ", so taking it away leaves more than zero.",
        both};
}

Hint wholePartsOnlyHint(const Problem& problem) {
    const Fraction first = fractionPart(problem.first);
    const Fraction second = fractionPart(problem.second);
    if (first.numerator == 0 || second.numerator == 0) {
        const Fraction only = first.numerator == 0 ? second : first;
        return {"Hint: do not leave out the fraction " + fractionText(only) + ".",
                {asWritten(only)}};
    }
    return {"Hint: do not leave out the fractions " + fractionText(first) + " and " +
                fractionText(second) + ".",
            {asWritten(first), asWritten(second)}};
}

std::optional<Hint> formHint(Mistake mistake) {
    const std::string start = "Hint: your answer has the right value, but ";
    switch (mistake) {
        case Mistake::kNotLowestTerms:
            return Hint{start + "can both numbers of its fraction be divided by the same number?",
                        {}};
        case Mistake::kImproperFraction:
            return Hint{start + "the top of its fraction is bigger than the bottom: how many " +
                            "wholes are in it?",
                        {}};
        case Mistake::kWholeAsFraction:
            return Hint{start + "it is a whole number: write it without a fraction.", {}};
        default:
            return std::nullopt;
    }
}

std::optional<Hint> hintFor(const Problem& problem, const ReplyAnalysis& analysis) {
    if (analysis.verdict == Verdict::kRightValueWrongForm) {
        return formHint(analysis.mistake);
    }
    if (analysis.verdict != Verdict::kWrong) {
        return std::nullopt;
    }
    switch (analysis.mistake) {
        case Mistake::kPartsSeparately:
            return partsSeparatelyHint(problem, analysis);
        case Mistake::kNoCommonDenominator:
            return noCommonDenominatorHint(problem, analysis);
        case Mistake::kNoRegrouping:
            return noRegroupingHint(problem);
        case Mistake::kWrongSign:
            return wrongSignHint(problem);
        case Mistake::kWholePartsOnly:
            return wholePartsOnlyHint(problem);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> hintText(const Problem& problem, const ReplyAnalysis& analysis,
                                    Pictures pictures) {
    const auto hint = hintFor(problem, analysis);
    if (!hint) {
        return std::nullopt;
    }
    // The blank line after the hint is one of its lines.
    return illustratedText(
               {{indented(hint->sentence), hint->named}, {indented("Try once more."), {}}},
               pictures, kMostTeachingLines - 1) +
           "\n";
}

}  // namespace mixdrill
