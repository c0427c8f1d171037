#include "problems/reply_analysis.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "problems/form_mistake.h"
#include "problems/reply_reader.h"

namespace mixdrill {
namespace {

// The value a reply states, in lowest terms; none over a zero denominator.
std::optional<Fraction> replyValue(const MixedReply& reply) {
    if (reply.denominator == 0) {
        return std::nullopt;
    }
    return reduced(statedValue(reply));
}

// An operand's whole part and fraction part.
MixedParts partsOf(Fraction operand) {
    const MixedParts parts = mixedParts(operand);
    return {parts.whole, reduced(parts.fraction)};
}

// Whether a reply as typed can be a fraction over this denominator: over it,
// or in lowest terms (reduced from it), so that 0/4 is not taken for 0/5.
bool typedOver(const MixedReply& typed, std::int64_t denominator) {
    return typed.denominator == denominator ||
           std::gcd(std::int64_t{typed.numerator}, std::int64_t{typed.denominator}) == 1;
}

// Tops with tops and bottoms with bottoms, each bottom above zero and the
// tops not cancelling out: 3/2 + 2/3 done as 5/5.
std::optional<Fraction> topsAndBottoms(Fraction a, Operation operation, Fraction b) {
    const std::int64_t tops = combined(a.numerator, operation, b.numerator);
    const std::int64_t bottoms = combined(a.denominator, operation, b.denominator);
    if (tops == 0 || bottoms <= 0) {
        return std::nullopt;
    }
    return reduced({tops, bottoms});
}

// Whether the reply is that done to both numbers written as fractions
// (false), or to the fraction parts with the whole numbers apart (true).
std::optional<bool> partsSeparately(const Problem& problem, Fraction reply,
                                    const MixedReply& typed) {
    const Operation operation = problem.operation;
    const Fraction a = problem.first;
    const Fraction b = problem.second;
    if (const auto whole = topsAndBottoms(a, operation, b);
        whole && *whole == reply &&
        typedOver(typed, combined(a.denominator, operation, b.denominator))) {
        return false;
    }
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    // Fraction parts in both, and whole numbers to put with them: in the
    // first, or in the second of a sum.
    const bool bothMixed =
        first.fraction.numerator != 0 && second.fraction.numerator != 0 &&
        (first.whole != 0 || (second.whole != 0 && operation == Operation::kAdd));
    const auto parts = topsAndBottoms(first.fraction, operation, second.fraction);
    const std::int64_t bottoms =
        combined(first.fraction.denominator, operation, second.fraction.denominator);
    if (bothMixed && parts &&
        reply == Fraction{combined(first.whole, operation, second.whole), 1} + *parts &&
        typedOver(typed, bottoms)) {
        return true;
    }
    return std::nullopt;
}

// The whole numbers worked out and the fractions left out. Named where the
// whole numbers are there to be worked out: both numbers have one, or the
// first, or the second of a sum.
bool isWholePartsOnly(const Problem& problem, Fraction reply) {
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    const bool fractionsLeftOut = first.fraction.numerator != 0 || second.fraction.numerator != 0;
    const bool wholesThere =
        first.whole != 0 || (second.whole != 0 && problem.operation == Operation::kAdd);
    return fractionsLeftOut && wholesThere &&
           reply == Fraction{combined(first.whole, problem.operation, second.whole), 1};
}

// The tops combined over one of the two denominators, kept as it was.
std::optional<std::int64_t> keptDenominator(const Problem& problem, Fraction reply,
                                            const MixedReply& typed) {
    const Fraction a = problem.first;
    const Fraction b = problem.second;
    if (a.denominator == b.denominator) {
        return std::nullopt;
    }
    for (const std::int64_t kept : {a.denominator, b.denominator}) {
        if (reply == reduced({combined(a.numerator, problem.operation, b.numerator), kept}) &&
            typedOver(typed, kept)) {
            return kept;
        }
    }
    return std::nullopt;
}

// 3 1/4 - 1 3/4 done as 2 1/2, or 8 - 2/3 as 8 2/3: the first fraction part
// is the smaller (or none), and the reply takes the smaller from the larger
// instead of borrowing one of the first number's wholes.
bool isNoRegrouping(const Problem& problem, Fraction reply) {
    if (!canShowBorrow(problem)) {
        return false;
    }
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    const Fraction gap = second.fraction - first.fraction;
    return reply == Fraction{first.whole - second.whole, 1} + gap;
}

// The right size with the other sign; named where the answer is not zero
// and its sign has a reason a learner can be told: a sum of two numbers
// above zero, or a difference.
bool isWrongSign(const Problem& problem, Fraction reply) {
    const Fraction answer = answerOf(problem);
    const bool sumBelowZero = problem.operation == Operation::kAdd && answer.numerator < 0;
    return answer.numerator != 0 && !sumBelowZero && reply == -answer;
}

// A common mistake a wrong value shows, with what explains it.
struct NamedMistake {
    Mistake mistake = Mistake::kNone;
    bool onFractionParts = false;
    std::int64_t keptDenominator = 0;
};

// Named only where the reply as typed is what the mistake would write: its
// fraction over the denominator the mistake makes, or in lowest terms.
NamedMistake mistakeFor(const Problem& problem, Fraction reply, const MixedReply& typed) {
    if (isNoRegrouping(problem, reply)) {
        return {Mistake::kNoRegrouping};
    }
    if (const auto onParts = partsSeparately(problem, reply, typed)) {
        return {Mistake::kPartsSeparately, *onParts};
    }
    if (isWholePartsOnly(problem, reply)) {
        return {Mistake::kWholePartsOnly};
    }
    if (const auto kept = keptDenominator(problem, reply, typed)) {
        return {Mistake::kNoCommonDenominator, false, *kept};
    }
    if (isWrongSign(problem, reply)) {
        return {Mistake::kWrongSign};
    }
    return {Mistake::kNone};
}

bool isDecimalCut(CutShort cut) {
    return cut == CutShort::kDecimalPoint || cut == CutShort::kDecimalComma;
}

}  // namespace

ReplyAnalysis analyseReply(const Problem& problem, std::string_view line,
                           CutShortReplies cutShort) {
    ReplyAnalysis analysis;
    analysis.reading = readingOf(line);
    if (!analysis.reading) {
        analysis.verdict = Verdict::kNotANumber;
        return analysis;
    }
    const ReplyReading& reading = *analysis.reading;
    if (cutShort == CutShortReplies::kAskedAgain && reading.cut != CutShort::kNone) {
        analysis.verdict = Verdict::kCutShort;
        analysis.decimalOfAnswer = isDecimalCut(reading.cut) && isDecimalOfAnswer(problem, line);
        return analysis;
    }
    if (isAnswer(problem, reading.reply)) {
        analysis.verdict = Verdict::kRight;
        return analysis;
    }
    const auto value = replyValue(reading.reply);
    if (!value) {
        analysis.zeroDenominator = true;
        if (cutShort == CutShortReplies::kAskedAgain) {
            analysis.verdict = Verdict::kNotANumber;
        }
        return analysis;
    }
    // What a reply not read whole shows is not known, so no mistake is named.
    const bool readWhole = reading.cut == CutShort::kNone;
    if (*value == answerOf(problem)) {
        analysis.verdict = Verdict::kRightValueWrongForm;
        analysis.mistake =
            readWhole ? formMistake(reading.reply, answerOf(problem)) : Mistake::kNone;
        return analysis;
    }
    if (!readWhole) {
        return analysis;
    }
    const NamedMistake mistake = mistakeFor(problem, *value, reading.reply);
    analysis.mistake = mistake.mistake;
    analysis.onFractionParts = mistake.onFractionParts;
    analysis.keptDenominator = mistake.keptDenominator;
    if (mistake.mistake != Mistake::kNone) {
        // How the reply breaks the form asked for, as a number of its own value.
        analysis.formToo = formMistake(reading.reply, *value);
    }
    return analysis;
}

MistakeList mistakesShown(const ReplyAnalysis& analysis) {
    return {analysis.mistake, analysis.formToo};
}

bool isDecimalOfAnswer(const Problem& problem, std::string_view line) {
    const auto decimal = decimalOf(line);
    return decimal && reduced(*decimal) == answerOf(problem);
}

}  // namespace mixdrill
