/*
 * Turns the judge's analysis of a wrong first reply into a short hint. The verdict and then the
 * mistake choose one builder, which fills a translated sentence from the evidence and returns it
 * with the numbers to draw. The public function indents that sentence, may add one step of the
 * working, closes with the call to try again and has the whole laid out with its pictures. A
 * verdict or mistake without a builder yields no hint, and then nothing else is put together.
 */
#include "quiz/hint.h"

#include <vector>

#include "console/named_text.h"
#include "console/translation.h"
#include "problems/worked_steps.h"
#include "problems/working.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

// A hint's sentence and the numbers it names, to be drawn after it.
struct Hint {
    // Already translated and filled in, but not yet indented: hintText does that when it builds
    // the parts.
    std::string sentence;
    // Empty for the hints on an answer's form, which name no number and so have nothing to draw.
    std::vector<Drawn> named;
};

std::string text(std::int64_t number) {
    return std::to_string(number);
}

// For 1/2 + 1/3 the first sentence says that the tops and bottoms of the two are not added on
// their own, the second that only the tops are added once the bottoms match. The common
// denominator 6 stays unsaid, since it is no bottom number of the problem.
Hint partsSeparatelyHint(const Problem& problem, const MistakeEvidence& evidence) {
    const Fraction a = evidence.first;
    const Fraction b = evidence.second;
    // Built apart because it fills {which} in the sentence below. The context given with it tells
    // translators that the phrase follows "of", where a language may need another form of the
    // words.
    const std::string which =
        fillNamed(evidence.onFractionParts ? trc("after 'of'", "the fractions {first} and {second}")
                                           : trc("after 'of'", "{first} and {second}"),
                  {{"first", fractionText(a)}, {"second", fractionText(b)}});
    const bool adding = problem.operation == Operation::kAdd;
    const std::string done =
        adding ? trc("what is done", "added") : trc("what is done", "taken away");
    std::string said =
        fillNamed(tr("Hint: the tops and the bottoms of {which} are not {done} on their own."),
                  {{"which", which}, {"done", done}}) +
        " ";
    // With equal bottoms, as in 1/5 and 2/5, the bottom 5 can be named: it is the problem's own,
    // so it gives nothing away.
    if (a.denominator == b.denominator) {
        said += fillNamed(
            tr("Both already have the bottom number (denominator) {bottom}, so keep "
               "it and {doing} only the tops."),
            {{"bottom", text(a.denominator)},
             {"doing", adding ? trc("what to do", "add") : trc("what to do", "take away")}});
    } else {
        said +=
            fillNamed(tr("Once the bottom numbers (denominators) match, only the tops are {done}."),
                      {{"done", done}});
    }
    return {said, {asWritten(a), asWritten(b)}};
}

// With 1/2 and 1/4 and a reply that kept the bottom 4, the hint says that 4 will do but 1/2 has to
// be written over 4 first. The kept bottom and the fraction left as it was are read only when the
// evidence is marked as rewritten; otherwise the advice names no number to write the fractions
// over.
Hint noCommonDenominatorHint(const MistakeEvidence& evidence) {
    const Fraction a = evidence.first;
    const Fraction b = evidence.second;
    const std::string bottoms =
        fillNamed(tr("{first} and {second}"),
                  {{"first", text(a.denominator)}, {"second", text(b.denominator)}});
    // A kept bottom number both go into was the right one to use: the other
    // fraction was not rewritten over it.
    const std::string then =
        evidence.rewritten
            ? fillNamed(tr("{kept} is a number that {bottoms} both go into, but {other} has to be "
                           "written over {kept} first."),
                        {{"kept", text(evidence.keptBottom)},
                         {"bottoms", bottoms},
                         {"other", fractionText(evidence.notRewritten)}})
            : fillNamed(tr("Write both fractions over a number that {bottoms} both go into first."),
                        {{"bottoms", bottoms}});
    return {
        fillNamed(tr("Hint: {first} and {second} have different bottom numbers "
                     "(denominators), {bottoms}."),
                  {{"first", fractionText(a)}, {"second", fractionText(b)}, {"bottoms", bottoms}}) +
            " " + then,
        {asWritten(a), asWritten(b)}};
}

// Nothing here compares the two fractions: the sentences are true only if the evidence holds a
// first fraction part smaller than the second.
Hint noRegroupingHint(const Problem& problem, const MistakeEvidence& evidence) {
    const std::string taken = fractionText(evidence.second);
    // In 5 - 2 1/3 the first number has no fraction part, so "smaller than" would have to speak of
    // a zero fraction. The hint names the whole 5 instead, and the problem's first number is drawn
    // in place of the empty part.
    if (evidence.first.numerator == 0) {
        return {fillNamed(tr("Hint: {whole} has no fraction part to take {taken} from, so borrow 1 "
                             "from it first."),
                          {{"whole", text(evidence.wholes.first)}, {"taken", taken}}),
                {asMixed(problem.first), asWritten(evidence.second)}};
    }
    // For 4 1/4 - 1 3/4 this names 1/4 as the smaller, 3/4 as taken and 4 as the whole to borrow
    // from. One entry fills both places where {taken} stands.
    return {fillNamed(tr("Hint: {smaller} is smaller than {taken}, so {taken} cannot be taken from "
                         "it: borrow 1 from the whole number {whole} first."),
                      {{"smaller", fractionText(evidence.first)},
                       {"taken", taken},
                       {"whole", text(evidence.wholes.first)}}),
            {asWritten(evidence.first), asWritten(evidence.second)}};
}

Hint wrongSignHint(const MistakeEvidence& evidence) {
    // Shared by all the returns below, so both numbers are drawn even with the sentence on sums,
    // which names neither of them.
    const std::vector<Drawn> both = {asMixed(evidence.first), asMixed(evidence.second)};
    const std::string first = mixedNumberText(evidence.first);
    const std::string second = mixedNumberText(evidence.second);
    switch (evidence.sign) {
        case SignReason::kSumAboveZero:
            return {tr("Hint: both numbers are above zero, so their sum is above zero too."), both};
        // In 1 1/2 - 2 1/4 the number taken away is the greater, so the result is below zero.
        // Swapping the two names would make the sentence false.
        case SignReason::kTakesAwayMore:
            return {fillNamed(tr("Hint: {second} is more than {first}, so taking it away leaves "
                                 "less than zero."),
                              {{"first", first}, {"second", second}}),
                    both};
        case SignReason::kTakesAwayLess:
        case SignReason::kNone:
            break;
    }
    return {fillNamed(tr("Hint: {second} is less than {first}, so taking it away leaves more than "
                         "zero."),
                      {{"first", first}, {"second", second}}),
            both};
}

// At least one of the two fractions must have a top other than zero; with both zero the hint would
// tell the learner to keep a zero fraction.
Hint wholePartsOnlyHint(const MistakeEvidence& evidence) {
    const Fraction first = evidence.first;
    const Fraction second = evidence.second;
    if (first.numerator == 0 || second.numerator == 0) {
        // For 3 + 1 1/4 the first fraction is zero, so only 1/4 is named and drawn.
        const Fraction only = first.numerator == 0 ? second : first;
        return {fillNamed(tr("Hint: do not leave out the fraction {fraction}."),
                          {{"fraction", fractionText(only)}}),
                {asWritten(only)}};
    }
    return {fillNamed(tr("Hint: do not leave out the fractions {first} and {second}."),
                      {{"first", fractionText(first)}, {"second", fractionText(second)}}),
            {asWritten(first), asWritten(second)}};
}

// Names no common denominator: the one the reply used is no bottom number
// of the problem.
Hint topsNotRewrittenHint(const MistakeEvidence& evidence) {
    // For 1/2 written over 6 the bottom was multiplied by 3, so the top becomes 1 × 3 and the
    // fraction 3/6. The sentence gives this rule without saying which new bottom was used.
    return {fillNamed(tr("Hint: when {first} and {second} get a new bottom number, their tops "
                         "change too: multiply the top by what the bottom was multiplied by."),
                      {{"first", fractionText(evidence.first)},
                       {"second", fractionText(evidence.second)}}),
            {asWritten(evidence.first), asWritten(evidence.second)}};
}

// These hints grant that the value is right and ask only for another form. They repeat no number
// from the reply, so the mistake alone is enough to choose one.
std::optional<Hint> formHint(Mistake mistake) {
    switch (mistake) {
        case Mistake::kNotLowestTerms:
            return Hint{tr("Hint: your answer has the right value, but can both numbers of its "
                           "fraction be divided by the same number?"),
                        {}};
        case Mistake::kImproperFraction:
            return Hint{tr("Hint: your answer has the right value, but the top of its fraction is "
                           "bigger than the bottom: how many wholes are in it?"),
                        {}};
        case Mistake::kWholeAsFraction:
            return Hint{tr("Hint: your answer has the right value, but it is a whole number: write "
                           "it without a fraction."),
                        {}};
        default:
            return std::nullopt;
    }
}

// The verdict is looked at before the mistake because each sentence fits only one verdict: the
// form hints say that the value is right, which would be untrue of a wrong one. A mistake that
// does not belong to its verdict falls to a default and gives no hint.
std::optional<Hint> hintFor(const Problem& problem, const ReplyAnalysis& analysis) {
    if (analysis.verdict == Verdict::kRightValueWrongForm) {
        return formHint(analysis.mistake);
    }
    if (analysis.verdict != Verdict::kWrong) {
        return std::nullopt;
    }
    switch (analysis.mistake) {
        case Mistake::kPartsSeparately:
            return partsSeparatelyHint(problem, analysis.evidence);
        case Mistake::kNoCommonDenominator:
            return noCommonDenominatorHint(analysis.evidence);
        case Mistake::kNoRegrouping:
            return noRegroupingHint(problem, analysis.evidence);
        case Mistake::kWrongSign:
            return wrongSignHint(analysis.evidence);
        case Mistake::kWholePartsOnly:
            return wholePartsOnlyHint(analysis.evidence);
        case Mistake::kTopsNotRewritten:
            return topsNotRewrittenHint(analysis.evidence);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> hintText(const Problem& problem, const ReplyAnalysis& analysis,
                                    Pictures pictures, bool oneStepFurther) {
    const auto hint = hintFor(problem, analysis);
    if (!hint) {
        return std::nullopt;
    }
    // Only this first part carries numbers to draw; the parts added after it are text alone.
    std::vector<Illustrated> parts = {{indented(hint->sentence), hint->named}};
    // The working is worked out only when it is wanted and the value was wrong: a learner with the
    // right value has no need of readied numbers. When the working has no such step, the line is
    // left out and the hint stands as it is.
    if (const auto step = oneStepFurther && analysis.verdict == Verdict::kWrong
                              ? readyingStep(workingOf(problem))
                              : std::nullopt) {
        // TRANSLATORS: {step} is a whole sentence, beginning with a capital
        // letter. Where your language writes a small letter after a colon,
        // end this with a sentence of its own instead ("Here is one step
        // more. {step}").
        const char* further = tr("One step further: {step}");
        parts.push_back({indented(fillNamed(further, {{"step", *step}})), {}});
    }
    parts.push_back({indented(tr("Try once more.")), {}});
    // The blank line after the hint is one of its lines.
    return illustratedText(parts, pictures, kMostTeachingLines - 1) + "\n";
}

}  // namespace mixdrill
