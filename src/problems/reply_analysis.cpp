#include "problems/reply_analysis.h"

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

// Whether the reply is typed as this fraction, top and bottom as they are.
bool typedAs(const MixedReply& typed, Fraction made) {
    return typed.whole == 0 && typed.numerator == made.numerator &&
           typed.denominator == made.denominator;
}

// Whether the reply is typed as this mixed number, its fraction part as made.
bool typedAs(const MixedReply& typed, std::int64_t whole, Fraction part) {
    if (whole == 0) {
        return typedAs(typed, part);
    }
    return typed.whole == whole && typed.numerator == part.numerator &&
           typed.denominator == part.denominator;
}

// The whole numbers worked out: both, or the one that counts (the first, or
// the second of a sum).
WholesWorked wholesOf(const Problem& problem) {
    const std::int64_t first = mixedParts(problem.first).whole;
    const std::int64_t second = mixedParts(problem.second).whole;
    const bool adding = problem.operation == Operation::kAdd;
    return {first, second, combined(first, problem.operation, second),
            !(second == 0 || (first == 0 && adding))};
}

// Tops with tops and bottoms with bottoms, each bottom above zero and the
// tops not cancelling out: 3/2 + 2/3 done as 5/5.
std::optional<MistakeEvidence> topsAndBottoms(Fraction a, Operation operation, Fraction b) {
    MistakeEvidence evidence;
    evidence.first = a;
    evidence.second = b;
    evidence.tops = combined(a.numerator, operation, b.numerator);
    evidence.bottoms = combined(a.denominator, operation, b.denominator);
    if (evidence.tops == 0 || evidence.bottoms <= 0) {
        return std::nullopt;
    }
    evidence.made = {evidence.tops, evidence.bottoms};
    return evidence;
}

// The tops and bottoms of both numbers written as fractions taken on their
// own, or of the fraction parts with the whole numbers apart.
std::optional<MistakeEvidence> partsSeparately(const Problem& problem, Fraction reply,
                                               const MixedReply& typed) {
    const Operation operation = problem.operation;
    if (auto whole = topsAndBottoms(problem.first, operation, problem.second);
        whole && reduced(whole->made) == reply && typedOver(typed, whole->bottoms)) {
        whole->typedAsMade = typedAs(typed, whole->made);
        return whole;
    }
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    // Fraction parts in both, and whole numbers to put with them: in the
    // first, or in the second of a sum.
    const bool bothMixed =
        first.fraction.numerator != 0 && second.fraction.numerator != 0 &&
        (first.whole != 0 || (second.whole != 0 && operation == Operation::kAdd));
    auto parts = topsAndBottoms(first.fraction, operation, second.fraction);
    if (!bothMixed || !parts) {
        return std::nullopt;
    }
    parts->onFractionParts = true;
    parts->wholes = wholesOf(problem);
    if (reply == Fraction{parts->wholes.result, 1} + parts->made &&
        typedOver(typed, parts->bottoms)) {
        return parts;
    }
    return std::nullopt;
}

// The whole numbers worked out and the fractions left out. Named where the
// whole numbers are there to be worked out: both numbers have one, or the
// first, or the second of a sum.
std::optional<MistakeEvidence> wholePartsOnly(const Problem& problem, Fraction reply) {
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    const bool fractionsLeftOut = first.fraction.numerator != 0 || second.fraction.numerator != 0;
    const bool wholesThere =
        first.whole != 0 || (second.whole != 0 && problem.operation == Operation::kAdd);
    MistakeEvidence evidence;
    evidence.first = first.fraction;
    evidence.second = second.fraction;
    evidence.wholes = wholesOf(problem);
    evidence.made = {evidence.wholes.result, 1};
    if (fractionsLeftOut && wholesThere && reply == evidence.made) {
        return evidence;
    }
    return std::nullopt;
}

// The tops combined over one of the two denominators, kept as it was.
std::optional<MistakeEvidence> keptDenominator(const Problem& problem, Fraction reply,
                                               const MixedReply& typed) {
    const Fraction a = problem.first;
    const Fraction b = problem.second;
    if (a.denominator == b.denominator) {
        return std::nullopt;
    }
    MistakeEvidence evidence;
    evidence.first = a;
    evidence.second = b;
    evidence.tops = combined(a.numerator, problem.operation, b.numerator);
    for (const std::int64_t kept : {a.denominator, b.denominator}) {
        evidence.made = {evidence.tops, kept};
        if (reply == reduced(evidence.made) && typedOver(typed, kept)) {
            evidence.keptBottom = kept;
            evidence.notRewritten = a.denominator == kept ? b : a;
            if (kept % evidence.notRewritten.denominator == 0) {
                evidence.rewritten = over(evidence.notRewritten, kept);
            }
            evidence.typedAsMade = typedAs(typed, evidence.made);
            return evidence;
        }
    }
    return std::nullopt;
}

// 4/9 + 3 1/2 done as 3 5/18: both fraction parts given their least common
// denominator, and their tops combined as they were, the whole numbers
// apart. Named where the fraction parts' bottoms differ and neither is the
// common one (one bottom kept is kNoCommonDenominator).
std::optional<MistakeEvidence> topsNotRewritten(const Problem& problem, Fraction reply,
                                                const MixedReply& typed) {
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    const std::int64_t common =
        commonMultiple(first.fraction.denominator, second.fraction.denominator);
    if (first.fraction.numerator == 0 || second.fraction.numerator == 0 ||
        common == first.fraction.denominator || common == second.fraction.denominator) {
        return std::nullopt;
    }
    MistakeEvidence evidence;
    evidence.first = first.fraction;
    evidence.second = second.fraction;
    evidence.commonBottom = common;
    evidence.firstOver = over(first.fraction, common);
    evidence.secondOver = over(second.fraction, common);
    evidence.tops =
        combined(first.fraction.numerator, problem.operation, second.fraction.numerator);
    evidence.wholes = wholesOf(problem);
    evidence.made = {evidence.tops, common};
    if (evidence.tops == 0 || reply != Fraction{evidence.wholes.result, 1} + evidence.made ||
        !typedOver(typed, common)) {
        return std::nullopt;
    }
    evidence.typedAsMade = typedAs(typed, evidence.wholes.result, evidence.made);
    return evidence;
}

// 3 1/4 - 1 3/4 done as 2 1/2, or 8 - 2/3 as 8 2/3: the first fraction part
// is the smaller (or none), and the reply takes the smaller from the larger
// instead of borrowing one of the first number's wholes.
std::optional<MistakeEvidence> noRegrouping(const Problem& problem, Fraction reply,
                                            const MixedReply& typed) {
    if (!canShowBorrow(problem)) {
        return std::nullopt;
    }
    const MixedParts first = partsOf(problem.first);
    const MixedParts second = partsOf(problem.second);
    MistakeEvidence evidence;
    evidence.first = first.fraction;
    evidence.second = second.fraction;
    evidence.gap = second.fraction - first.fraction;
    evidence.wholes = wholesOf(problem);
    evidence.made = Fraction{evidence.wholes.result, 1} + evidence.gap;
    if (reply != evidence.made) {
        return std::nullopt;
    }
    const MixedParts made = mixedParts(evidence.made);
    evidence.typedAsMade = typedAs(typed, made.whole, made.fraction);
    return evidence;
}

// The right size with the other sign; named where the answer is not zero
// and its sign has a reason a learner can be told: a sum of two numbers
// above zero, or a difference.
std::optional<MistakeEvidence> wrongSign(const Problem& problem, Fraction reply) {
    const Fraction answer = answerOf(problem);
    const bool adding = problem.operation == Operation::kAdd;
    if (answer.numerator == 0 || (adding && answer.numerator < 0) || reply != -answer) {
        return std::nullopt;
    }
    MistakeEvidence evidence;
    evidence.first = problem.first;
    evidence.second = problem.second;
    evidence.sign = adding                 ? SignReason::kSumAboveZero
                    : answer.numerator < 0 ? SignReason::kTakesAwayMore
                                           : SignReason::kTakesAwayLess;
    return evidence;
}

// A common mistake a wrong value shows, with the numbers behind it.
struct NamedMistake {
    Mistake mistake = Mistake::kNone;
    MistakeEvidence evidence;
};

// Named only where the reply as typed is what the mistake would write: its
// fraction over the denominator the mistake makes, or in lowest terms.
NamedMistake mistakeFor(const Problem& problem, Fraction reply, const MixedReply& typed) {
    if (auto found = noRegrouping(problem, reply, typed)) {
        return {Mistake::kNoRegrouping, *found};
    }
    if (auto found = partsSeparately(problem, reply, typed)) {
        return {Mistake::kPartsSeparately, *found};
    }
    if (auto found = wholePartsOnly(problem, reply)) {
        return {Mistake::kWholePartsOnly, *found};
    }
    if (auto found = keptDenominator(problem, reply, typed)) {
        return {Mistake::kNoCommonDenominator, *found};
    }
    if (auto found = wrongSign(problem, reply)) {
        return {Mistake::kWrongSign, *found};
    }
    if (auto found = topsNotRewritten(problem, reply, typed)) {
        return {Mistake::kTopsNotRewritten, *found};
    }
    return {};
}

// The numbers of a reply's fraction part as typed, for a form error.
FormEvidence formEvidenceOf(const MixedReply& reply) {
    const Fraction part{std::abs(std::int64_t{reply.numerator}), reply.denominator};
    return {part, std::gcd(part.numerator, part.denominator)};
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
        analysis.form = formEvidenceOf(reading.reply);
        return analysis;
    }
    if (!readWhole) {
        return analysis;
    }
    const NamedMistake mistake = mistakeFor(problem, *value, reading.reply);
    analysis.mistake = mistake.mistake;
    analysis.evidence = mistake.evidence;
    if (mistake.mistake != Mistake::kNone) {
        // How the reply breaks the form asked for, as a number of its own value.
        analysis.formToo = formMistake(reading.reply, *value);
        analysis.form = formEvidenceOf(reading.reply);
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
