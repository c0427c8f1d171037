/*
 * Turns a judged reply to a fraction problem into the text a learner reads: what went wrong, the
 * worked steps and, on request, bar pictures of the numbers in them. explanationText builds the
 * story through whatWentWrong, then appends workingText with whatever line budget the story left
 * over. The story helpers take their numbers from the MistakeEvidence in the ReplyAnalysis and put
 * them into translated sentences with fillNamed. Replies that were cut short, unreadable or typed
 * over 0 get their own texts, built from the same helpers. No state is kept between calls, so the
 * exported functions can be called in any order.
 */
#include "quiz/explanation.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

#include "console/display_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "problems/reply_reader.h"
#include "problems/worked_steps.h"
#include "quiz/teaching_lines.h"

namespace mixdrill {
namespace {

std::string text(std::int64_t number) {
    return std::to_string(number);
}

std::string signText(const Problem& problem) {
    return {signOf(problem.operation)};
}

// Where a phrase of numbers goes in its sentence, for the languages whose
// words change with it (an article, a case, "de" and "les" made "des"):
// each place is a context of its own in the catalogue.
enum class Place { kAfterOf, kAfterWith, kObject };

// "the fraction 3/4" or "the fractions 3/4 and 1/2", for the fraction parts
// that are there.
std::string fractionsText(Fraction first, Fraction second, Place place) {
    // Two catalogue contexts serve here: any place other than kAfterOf, so kAfterWith too, gets
    // the "as an object" wording.
    const bool afterOf = place == Place::kAfterOf;
    // A zero numerator means that number has no fraction part, so the other fraction is named
    // alone: with 0/1 and 3/4 the text is "the fraction 3/4". Were both zero, the second would be
    // named.
    if (first.numerator == 0 || second.numerator == 0) {
        return fillNamed(afterOf ? trc("after 'of'", "the fraction {fraction}")
                                 : trc("as an object", "the fraction {fraction}"),
                         {{"fraction", fractionText(first.numerator == 0 ? second : first)}});
    }
    return fillNamed(afterOf ? trc("after 'of'", "the fractions {first} and {second}")
                             : trc("as an object", "the fractions {first} and {second}"),
                     {{"first", fractionText(first)}, {"second", fractionText(second)}});
}

// The whole numbers worked out: "the whole number 3" when only one counts,
// else "the whole numbers, 3 - 1 = 2," (with the comma that closes it).
std::string wholesText(const Problem& problem, const WholesWorked& wholes, Place place) {
    // The counterpart of the choice in fractionsText: here kAfterWith is the special place, and
    // kAfterOf would get the object wording.
    const bool afterWith = place == Place::kAfterWith;
    // With a single whole number there is no calculation to show, so its result stands alone and
    // the sign and operands are left out.
    if (!wholes.both) {
        return fillNamed(afterWith ? trc("after 'with'", "the whole number {wholes}")
                                   : trc("as an object", "the whole number {wholes}"),
                         {{"wholes", text(wholes.result)}});
    }
    // The English text ends in a comma, so the sentences that take {wholes} go on straight after
    // it: "with the whole numbers, 1 + 2 = 3, that gives ...".
    return fillNamed(
        afterWith ? trc("after 'with'", "the whole numbers, {first} {sign} {second} = {wholes},")
                  : trc("as an object", "the whole numbers, {first} {sign} {second} = {wholes},"),
        {{"first", text(wholes.first)},
         {"sign", signText(problem)},
         {"second", text(wholes.second)},
         {"wholes", text(wholes.result)}});
}

// The view points at the catalogue's text and not at a local string; callers copy it into a
// std::string for fillNamed.
std::string_view verb(const Problem& problem) {
    return problem.operation == Operation::kAdd ? trc("what you did", "added")
                                                : trc("what you did", "subtracted");
}

// Closes the story of partsSeparatelyText with the rule that was missed. Equal bottoms get their
// number named: for 2/5 + 1/5 the learner is told to keep 5 and add only the tops. Different
// bottoms get the general rule without numbers, since the working that follows shows the
// rewriting.
std::string sameBottomAdvice(const Problem& problem, const MistakeEvidence& evidence) {
    const bool adding = problem.operation == Operation::kAdd;
    if (evidence.first.denominator == evidence.second.denominator) {
        return fillNamed(
            tr("Both fractions already have the same bottom number (denominator), {bottom}: keep "
               "it, and {doing} only the tops."),
            {{"bottom", text(evidence.first.denominator)},
             {"doing", adding ? trc("what to do", "add") : trc("what to do", "take away")}});
    }
    return fillNamed(
        tr("Fractions need the same bottom number (denominator) first; then only the tops are "
           "{done}."),
        {{"done", adding ? trc("what is done", "added") : trc("what is done", "subtracted")}});
}

// "a + b = c" for two whole numbers, tops or bottoms, c as the judge found it.
std::string workedText(const Problem& problem, std::int64_t a, std::int64_t b, std::int64_t c) {
    // The pattern has no words in it, so it is not looked up in the catalogue.
    return fillNamed("{a} {sign} {b} = {c}",
                     {{"a", text(a)}, {"sign", signText(problem)}, {"b", text(b)}, {"c", text(c)}});
}

// A reply as typed, from the numbers read: "1 3/18", "64/45", "4".
std::string typedText(const MixedReply& reply) {
    // A numerator of 0 over exactly 1 stands for a reply without a fraction, so whole 4 with 0/1
    // gives "4". The denominator has to be tested too: a typed 0/5 or 0/0 must come back as the
    // fraction it was, which zeroBottomText relies on.
    if (reply.numerator == 0 && reply.denominator == 1) {
        return text(reply.whole);
    }
    // The numbers are not reduced or converted, so 3/18 stays 3/18. A whole number of 0 is
    // dropped, which turns whole 0 with 64/45 into "64/45".
    std::string fraction = text(reply.numerator) + "/" + text(reply.denominator);
    return reply.whole == 0 ? fraction : text(reply.whole) + " " + fraction;
}

// The reply as typed, from the numbers read.
std::string typedText(const ReplyAnalysis& analysis) {
    // The reading is optional. Testing it first keeps an empty one from being dereferenced; a
    // default MixedReply is written in its place.
    return typedText(analysis.reading ? analysis.reading->reply : MixedReply{});
}

// For tops and bottoms worked as separate whole numbers: 1/2 + 1/3 gives tops 1 + 1 = 2 and
// bottoms 2 + 3 = 5, which makes 2/5. sameBottomAdvice follows as the second sentence.
std::string partsSeparatelyText(const Problem& problem, const ReplyAnalysis& analysis) {
    const MistakeEvidence& evidence = analysis.evidence;
    const Fraction a = evidence.first;
    const Fraction b = evidence.second;
    // On fraction parts the wording goes through fractionsText, which says "the fraction(s)" to
    // set them apart from the whole numbers. Otherwise the two numbers are themselves the
    // fractions and are named bare.
    const std::string which =
        evidence.onFractionParts
            ? fractionsText(a, b, Place::kAfterOf)
            : fillNamed(trc("after 'of'", "{first} and {second}"),
                        {{"first", fractionText(a)}, {"second", fractionText(b)}});
    // The story ends at the reply as typed: with the whole numbers, or as
    // the learner wrote what the tops and bottoms make.
    const char* sentence =
        evidence.onFractionParts
            ? tr("It looks like you {verb} the tops and the bottoms of {which} on their own: "
                 "{tops} and {bottoms}, which makes {made}, and with {wholes} that gives {typed}.")
        : evidence.typedAsMade
            ? tr("It looks like you {verb} the tops and the bottoms of {which} on their own: "
                 "{tops} and {bottoms}, which makes {made}.")
            : tr("It looks like you {verb} the tops and the bottoms of {which} on their own: "
                 "{tops} and {bottoms}, which makes {made}, which you wrote as {typed}.");
    // One list of values serves all three sentences, so some of them have no place in the sentence
    // chosen. A new placeholder in a sentence needs its entry here. The order of the choice above
    // matters: onFractionParts is tested before typedAsMade, because with whole numbers involved
    // the story has to go on to {typed}.
    return fillNamed(
               sentence,
               {{"verb", std::string(verb(problem))},
                {"which", which},
                {"tops", workedText(problem, a.numerator, b.numerator, evidence.tops)},
                {"bottoms", workedText(problem, a.denominator, b.denominator, evidence.bottoms)},
                {"made", fractionText(evidence.made)},
                {"wholes", wholesText(problem, evidence.wholes, Place::kAfterWith)},
                {"typed", typedText(analysis)}}) +
           " " + sameBottomAdvice(problem, evidence);
}

// For a reply that dropped the fraction parts, as 2 for 3 1/2 - 1 1/4.
std::string wholePartsOnlyText(const Problem& problem, const MistakeEvidence& evidence) {
    // Two nonzero whole numbers mean a calculation was done, so "worked out"; with one of them 0,
    // as in 3 1/2 + 1/4, the learner merely "kept" the 3.
    const bool both = evidence.wholes.first != 0 && evidence.wholes.second != 0;
    return fillNamed(
        both ? tr("It looks like you worked out only {wholes} and left out {fractions}.")
             : tr("It looks like you kept only {wholes} and left out {fractions}."),
        {{"wholes", wholesText(problem, evidence.wholes, Place::kObject)},
         {"fractions", fractionsText(evidence.first, evidence.second, Place::kObject)}});
}

// For tops combined over one of the two bottoms as it stood. The first part retells the reply; the
// second depends on whether the kept bottom could have served as a common one.
std::string noCommonDenominatorText(const Problem& problem, const ReplyAnalysis& analysis) {
    const MistakeEvidence& evidence = analysis.evidence;
    const std::string kept = text(evidence.keptBottom);
    const std::string other = fractionText(evidence.notRewritten);
    const std::string said = fillNamed(
        evidence.typedAsMade
            ? tr("It looks like you {verb} the tops of {first} and {second}, {tops}, and kept the "
                 "bottom number {kept}.")
            : tr("It looks like you {verb} the tops of {first} and {second}, {tops}, and kept the "
                 "bottom number {kept}, which makes {made}, which you wrote as {typed}."),
        {{"verb", std::string(verb(problem))},
         {"first", fractionText(evidence.first)},
         {"second", fractionText(evidence.second)},
         {"tops",
          workedText(problem, evidence.first.numerator, evidence.second.numerator, evidence.tops)},
         {"kept", kept},
         {"made", fractionText(evidence.made)},
         {"typed", typedText(analysis)}});
    // A rewritten fraction is there when the kept bottom suits both numbers. For 1/2 + 1/4 kept
    // over 4, the advice is that 1/2 = 2/4 had to come first. The optional is dereferenced inside
    // this branch alone.
    if (evidence.rewritten) {
        return said + " " +
               fillNamed(tr("{kept} fits both fractions, but {other} has to be written over "
                            "{kept} first: {other} = {rewritten}."),
                         {{"kept", kept},
                          {"other", other},
                          {"rewritten", fractionText(*evidence.rewritten)}});
    }
    // No rewriting exists here: for 1/2 + 1/3 kept over 3, 1/2 cannot be written in whole thirds,
    // so the learner is sent to find another denominator.
    return said + " " +
           fillNamed(tr("But {kept} does not fit both fractions: {other} cannot be written "
                        "over {kept}. Give both fractions the same denominator first."),
                     {{"kept", kept}, {"other", other}});
}

// For a subtraction that needed a borrowed 1 and did not get it. Two stories are told apart by
// whether the first number has a fraction part at all.
std::string noRegroupingText(const Problem& problem, const ReplyAnalysis& analysis) {
    const MistakeEvidence& evidence = analysis.evidence;
    // True when the reply was typed just as the mistake makes it; the sentences then leave out
    // "which you wrote as {typed}", which would say the same number twice.
    const bool typed = evidence.typedAsMade;
    // Nothing to take from: in 5 - 2 1/3 the learner writes down the 1/3 and, with 5 - 2 = 3, gets
    // 3 1/3 in place of 2 2/3. This case must come first, since the story below would call 0 the
    // smaller fraction.
    if (evidence.first.numerator == 0) {
        return fillNamed(typed ? tr("It looks like you wrote down {taken} instead of taking it "
                                    "away, and with "
                                    "{wholes} got {made}.")
                               : tr("It looks like you wrote down {taken} instead of taking it "
                                    "away, and with "
                                    "{wholes} got {made}, which you wrote as {typed}."),
                         {{"taken", fractionText(evidence.second)},
                          {"wholes", wholesText(problem, evidence.wholes, Place::kAfterWith)},
                          {"made", mixedNumberText(evidence.made)},
                          {"typed", typedText(analysis)}}) +
               " " +
               fillNamed(tr("{whole} has no fraction part to take {taken} from, so borrow 1 from "
                            "the whole number first."),
                         {{"whole", text(evidence.wholes.first)},
                          {"taken", fractionText(evidence.second)}});
    }
    // The fractions were taken the wrong way round, so evidence.second is the bigger one and
    // evidence.first the smaller. In 5 1/4 - 2 1/2 the learner takes 1/2 - 1/4 = 1/4 and, with 5 -
    // 2 = 3, gets 3 1/4; borrowing gives 2 3/4. Here made includes the whole numbers, hence
    // mixedNumberText and not fractionText.
    return fillNamed(typed ? tr("It looks like you took the smaller fraction from the bigger one, "
                                "{bigger} - {smaller} = {gap}, and with {wholes} got {made}.")
                           : tr("It looks like you took the smaller fraction from the bigger one, "
                                "{bigger} - {smaller} = {gap}, and with {wholes} got {made}, which "
                                "you wrote as {typed}."),
                     {{"bigger", fractionText(evidence.second)},
                      {"smaller", fractionText(evidence.first)},
                      {"gap", fractionText(evidence.gap)},
                      {"wholes", wholesText(problem, evidence.wholes, Place::kAfterWith)},
                      {"made", mixedNumberText(evidence.made)},
                      {"typed", typedText(analysis)}}) +
           " " +
           fillNamed(tr("But {smaller} is smaller than {bigger}, so borrow 1 from the whole number "
                        "first."),
                     {{"bigger", fractionText(evidence.second)},
                      {"smaller", fractionText(evidence.first)}});
}

// For a common bottom found but tops left unchanged: 1/2 + 1/3 over 6 with 1 + 1 = 2 makes 2/6.
// The closing sentence then shows the proper rewriting, 1/2 = 3/6 and 1/3 = 2/6.
std::string topsNotRewrittenText(const Problem& problem, const ReplyAnalysis& analysis) {
    const MistakeEvidence& evidence = analysis.evidence;
    // The test is on the result of the whole numbers, not on whether there were any: when they
    // cancel, as in 3 1/2 - 3 1/3, they add nothing to the reply and the story leaves them out.
    const char* sentence =
        evidence.wholes.result != 0
            ? tr("It looks like you wrote {fractions} over the same bottom number, {common}, but "
                 "kept their tops as they were: {tops}, which makes {made}, and with {wholes} that "
                 "gives {typed}.")
        : evidence.typedAsMade
            ? tr("It looks like you wrote {fractions} over the same bottom number, {common}, but "
                 "kept their tops as they were: {tops}, which makes {made}.")
            : tr("It looks like you wrote {fractions} over the same bottom number, {common}, but "
                 "kept their tops as they were: {tops}, which makes {made}, which you wrote as "
                 "{typed}.");
    return fillNamed(sentence,
                     {{"fractions", fractionsText(evidence.first, evidence.second, Place::kObject)},
                      {"common", text(evidence.commonBottom)},
                      {"tops", workedText(problem, evidence.first.numerator,
                                          evidence.second.numerator, evidence.tops)},
                      {"made", fractionText(evidence.made)},
                      {"wholes", wholesText(problem, evidence.wholes, Place::kAfterWith)},
                      {"typed", typedText(analysis)}}) +
           " " +
           fillNamed(tr("A top changes with its bottom: {first} = {firstOver} and {second} = "
                        "{secondOver}."),
                     {{"first", fractionText(evidence.first)},
                      {"firstOver", fractionText(evidence.firstOver)},
                      {"second", fractionText(evidence.second)},
                      {"secondOver", fractionText(evidence.secondOver)}});
}

// Both numbers are written as mixed numbers here, because the sign depends on the whole of each
// number and not on its fraction part.
std::string wrongSignText(const MistakeEvidence& evidence) {
    const std::string first = mixedNumberText(evidence.first);
    const std::string second = mixedNumberText(evidence.second);
    // The reason for the sign was decided by the judge and is only put into words here. For 1 1/2
    // - 3 it is kTakesAwayMore: 3 is more than 1 1/2, so the answer is below zero.
    switch (evidence.sign) {
        case SignReason::kSumAboveZero:
            return tr(
                "Your answer is the right size, but it has the wrong sign: both numbers are "
                "above zero, so their sum is above zero too.");
        case SignReason::kTakesAwayMore:
            return fillNamed(tr("Your answer is the right size, but it has the wrong sign: "
                                "{second} is more than {first}, so taking it away leaves less "
                                "than zero."),
                             {{"first", first}, {"second", second}});
        // These two share the sentence after the switch, which explains an answer above zero.
        case SignReason::kTakesAwayLess:
        case SignReason::kNone:
            break;
    }
    return fillNamed(tr("Your answer is the right size, but it has the wrong sign: {second} is "
                        "less than {first}, so taking it away leaves more than zero."),
                     {{"first", first}, {"second", second}});
}

// Which way a reply of the right value is not in the form asked for.
std::string wrongFormText(const Problem& problem, const ReplyAnalysis& analysis) {
    // No praise: it follows the verdict that the reply is not right.
    const std::string answer = answerWords(problem);
    // The fraction as it was typed, not the reduced one; quoting the answer's fraction would make
    // the sentence about the top or the divisor untrue.
    const std::string part = fractionText(analysis.form.typedPart);
    switch (analysis.mistake) {
        case Mistake::kImproperFraction:
            return fillNamed(tr("Your answer has the right value, but in {part} the top is bigger "
                                "than the bottom: turn it into a mixed number, {answer}."),
                             {{"part", part}, {"answer", answer}});
        // For a typed 2/4 the divisor is 2 and the sentence names both, so the learner can check
        // the division.
        case Mistake::kNotLowestTerms:
            return fillNamed(
                tr("Your answer has the right value, but both numbers of {part} "
                   "divide by {divisor}, so it is not in lowest terms: write "
                   "{answer}."),
                {{"part", part}, {"divisor", text(analysis.form.divisor)}, {"answer", answer}});
        case Mistake::kWholeAsFraction:
            return fillNamed(tr("Your answer has the right value, but {typed} is a whole number "
                                "written as a fraction: write it as {answer}."),
                             {{"typed", typedText(analysis)}, {"answer", answer}});
        // Any other mistake value ends in the general sentence below, which still gives the answer
        // in the form asked for.
        default:
            break;
    }
    return fillNamed(tr("Your answer has the right value, but it is not written the way we want: "
                        "as a mixed number in lowest terms, that is {answer}."),
                     {{"answer", answer}});
}

// How a wrong reply also breaks the form asked for, after its mistake of
// value: "" for no such form error.
std::string formTooText(const ReplyAnalysis& analysis) {
    // Goes by formToo, not by mistake, which already holds the error of value. Unlike
    // wrongFormText, these sentences do not give the answer: reducing or converting a wrong reply
    // would not lead to it.
    const std::string part = fractionText(analysis.form.typedPart);
    switch (analysis.formToo) {
        case Mistake::kImproperFraction:
            return fillNamed(tr("Also, in {part} the top is bigger than the bottom, so your "
                                "answer is not a mixed number."),
                             {{"part", part}});
        case Mistake::kNotLowestTerms:
            return fillNamed(tr("Also, both numbers of {part} divide by {divisor}, so your answer "
                                "is not in lowest terms."),
                             {{"part", part}, {"divisor", text(analysis.form.divisor)}});
        case Mistake::kWholeAsFraction:
            return fillNamed(tr("Also, {typed} is a whole number written as a fraction."),
                             {{"typed", typedText(analysis)}});
        default:
            return "";
    }
}

// Picks the story by mistake first and by verdict second. The cases are listed without a default,
// so a compiler that warns about unhandled enumerators can point out a new Mistake here.
std::string valueMistakeText(const Problem& problem, const ReplyAnalysis& analysis) {
    switch (analysis.mistake) {
        case Mistake::kPartsSeparately:
            return partsSeparatelyText(problem, analysis);
        case Mistake::kWholePartsOnly:
            return wholePartsOnlyText(problem, analysis.evidence);
        case Mistake::kNoCommonDenominator:
            return noCommonDenominatorText(problem, analysis);
        case Mistake::kNoRegrouping:
            return noRegroupingText(problem, analysis);
        case Mistake::kWrongSign:
            return wrongSignText(analysis.evidence);
        case Mistake::kTopsNotRewritten:
            return topsNotRewrittenText(problem, analysis);
        case Mistake::kNotLowestTerms:
        case Mistake::kImproperFraction:
        case Mistake::kWholeAsFraction:
        case Mistake::kNone:
            break;
    }
    // Reached for the mistakes of form and for none. The verdict decides whether the value may be
    // called right; without it the neutral sentence below is used, which names no mistake.
    if (analysis.verdict == Verdict::kRightValueWrongForm) {
        return wrongFormText(problem, analysis);
    }
    return tr("Not quite. Here is how to work it out.");
}

std::string whatWentWrong(const Problem& problem, const ReplyAnalysis& analysis) {
    // The remark on form is added for a wrong value with a known mistake. A reply with the right
    // value has its form explained by wrongFormText already, and would otherwise hear it twice.
    // After the neutral "Not quite" there is no remark either.
    if (analysis.mistake != Mistake::kNone && analysis.verdict == Verdict::kWrong) {
        const std::string also = formTooText(analysis);
        // The joining space goes in only when there is a remark, so no sentence ends in a stray
        // blank.
        return valueMistakeText(problem, analysis) + (also.empty() ? "" : " " + also);
    }
    return valueMistakeText(problem, analysis);
}

// The first example that is not the problem's answer, so that no example
// gives the answer away.
std::string_view example(const Problem& problem, std::initializer_list<std::string_view> some) {
    // The comparison is on the written text, so candidates have to be spelled as answerText spells
    // them: for the answer 3/4, the list "3/4", "2/5" yields "2/5". The views outlive the list
    // because callers pass string literals.
    for (const std::string_view candidate : some) {
        if (candidate != answerText(problem)) {
            return candidate;
        }
    }
    // Needs a list that is not empty. With two different candidates at most one can equal the
    // answer, so this line is then not reached.
    return *some.begin();
}

// Each kind of number has its own pair of examples, since the answer can match one kind while the
// others stay as they are.
std::string formsText(const Problem& problem) {
    return fillNamed(
        tr("Write a mixed number like {mixed}, a fraction like {fraction} or a whole number like "
           "{whole}."),
        {{"mixed", std::string(example(problem, {"2 1/3", "3 1/4"}))},
         {"fraction", std::string(example(problem, {"3/4", "2/5"}))},
         {"whole", std::string(example(problem, {"5", "6"}))}});
}

// A typed line as the drill quotes it: safe for any terminal, and cut after
// a few words.
std::string quoted(std::string_view typed) {
    // Counted in bytes, not in characters. A reply of exactly 24 is quoted whole; from 25 on, the
    // first 24 are kept and "..." goes inside the closing quote.
    constexpr std::size_t kLongest = 24;
    const bool cut = typed.size() > kLongest;
    // This local hides the function text() for the rest of the body.
    std::string text = "\"";
    // The cut comes before displayText, so the limit applies to what was typed and not to the form
    // in which it is shown.
    text += displayText(typed.substr(0, kLongest), false).text;
    text += cut ? "...\"" : "\"";
    return text;
}

// "I read only "3" of "3.5": " and what stops it, in one sentence.
std::string readOnlyText(const ReplyReading& reading, std::string_view reply) {
    // Set in each branch of the switch, the default included, so it is not null when fillNamed
    // gets it.
    const char* sentence = nullptr;
    switch (reading.cut) {
        case CutShort::kDecimalPoint:
            sentence =
                tr("I read only {read} of {reply}: a decimal point is not part of a mixed "
                   "number.");
            break;
        case CutShort::kDecimalComma:
            sentence =
                tr("I read only {read} of {reply}: a decimal comma is not part of a mixed "
                   "number.");
            break;
        case CutShort::kSpaceBeforeSlash:
            sentence = tr("I read only {read} of {reply}: a fraction has no space before its /.");
            break;
        // Serves kTextAfter, the remaining reason with which cutShortReason calls this.
        default:
            sentence =
                tr("I read only {read} of {reply}: write the number alone, with nothing "
                   "after it.");
            break;
    }
    return fillNamed(sentence, {{"read", quoted(reading.read)}, {"reply", quoted(reply)}});
}

// Why a reply could not be taken whole, and how to write it. Must be called with a reading
// present: it is dereferenced without a test.
std::string cutShortReason(const Problem& problem, const ReplyAnalysis& analysis,
                           std::string_view reply) {
    const ReplyReading& reading = *analysis.reading;
    const std::string mixed(example(problem, {"2 1/3", "3 1/4"}));
    switch (reading.cut) {
        case CutShort::kDecimalPoint:
        case CutShort::kDecimalComma:
            // A decimal equal to the answer, such as 2.5 for 2 1/2, is a matter of form, so the
            // learner is told the value is right. Any other decimal gets what was read of it and
            // the forms allowed, with no word on its value.
            if (analysis.decimalOfAnswer) {
                return fillNamed(tr("{reply} has the right value, well done! But it is a decimal: "
                                    "write it as a mixed number in lowest terms, like {mixed}."),
                                 {{"reply", quoted(reply)}, {"mixed", mixed}});
            }
            return readOnlyText(reading, reply) + " " + formsText(problem);
        case CutShort::kSpaceBeforeSlash:
            return readOnlyText(reading, reply) + " " + formsText(problem);
        // Quotes the reply alone, not the part read, because the trouble lies inside the number
        // and not after it.
        case CutShort::kInnerSign:
            return fillNamed(tr("I cannot read {reply} as one number: a minus sign goes only in "
                                "front, like {negative}, and between the whole number and the "
                                "fraction goes a space, like {mixed}."),
                             {{"reply", quoted(reply)},
                              {"negative", std::string(example(problem, {"-1 1/2", "-2 1/3"}))},
                              {"mixed", mixed}});
        // formsText is left out: the sentence already says what to do, which is to write the
        // number alone.
        case CutShort::kTextAfter:
            return readOnlyText(reading, reply);
        case CutShort::kNone:
            break;
    }
    return {};
}

// The numbers each step of the working through fractions names, to draw
// after it: both numbers as fractions, and each over the common denominator
// where that rewrites it; the answer after the last step.
std::vector<std::vector<Drawn>> fractionPictures(const Working& working, std::size_t steps) {
    // One slot for each step, empty where nothing is drawn; workingText pairs them by index, so
    // the size must stay equal to steps.
    std::vector<std::vector<Drawn>> drawn(steps);
    // The rewriting is the second step and the answer goes after the last. With fewer than three
    // steps those two would not be separate slots, so nothing is drawn.
    if (steps < 3) {
        return drawn;
    }
    drawn[1] = {asWritten(working.first)};
    // A fraction already over the common denominator is drawn once. For 1/2 + 1/3 the row is 1/2,
    // 3/6, 1/3, 2/6; for 1/2 + 1/4 it is 1/2, 2/4, 1/4.
    if (working.firstOver != working.first) {
        drawn[1].push_back(asWritten(working.firstOver));
    }
    drawn[1].push_back(asWritten(working.second));
    if (working.secondOver != working.second) {
        drawn[1].push_back(asWritten(working.secondOver));
    }
    // An answer of zero or less is not drawn.
    if (working.answer.numerator > 0) {
        drawn.back() = {asMixed(working.answer)};
    }
    return drawn;
}

// The numbers each step of the working by borrowing names: the two
// numbers, each with its fraction part over the common denominator where
// that rewrites it, the first number with its borrowed whole in parts, and
// the answer after the last step.
std::vector<std::vector<Drawn>> borrowPictures(const Working& working, std::size_t steps) {
    // Needs at least one step, since drawn.back() is used below without a test.
    std::vector<std::vector<Drawn>> drawn(steps);
    // Index of the step that borrows: 0 when the fractions share a denominator from the start, 1
    // when a rewriting step comes before it.
    std::size_t borrowStep = 0;
    if (!working.alreadyCommon) {
        // The whole numbers stay beside their fractions. For 5 1/4 - 2 1/2 this step draws 5 1/4,
        // 2 1/2 and 2 2/4; the 1/4 is not repeated, as it is already over 4.
        drawn[0] = {{working.firstWhole, working.first}};
        if (working.firstOver != working.first) {
            drawn[0].push_back({working.firstWhole, working.firstOver});
        }
        drawn[0].push_back({working.secondWhole, working.second});
        if (working.secondOver != working.second) {
            drawn[0].push_back({working.secondWhole, working.secondOver});
        }
        borrowStep = 1;
    }
    // Keeps the borrowing off the last step, whose slot is assigned the answer below. In 5 1/4 - 2
    // 1/2 it draws 4 5/4, the same amount with one whole turned into quarters.
    if (borrowStep + 1 < steps) {
        drawn[borrowStep] = {{working.wholeAfterBorrow, working.partAfterBorrow}};
        // With no step before it, the number taken away is drawn here.
        if (borrowStep == 0) {
            drawn[0].push_back({working.secondWhole, working.secondOver});
        }
    }
    drawn.back() = {asMixed(working.answer)};
    return drawn;
}

// Two whole numbers, worked in one step: both, and the answer when it is
// above zero, after it.
std::vector<std::vector<Drawn>> wholeNumberPictures(const Working& working, std::size_t steps) {
    std::vector<std::vector<Drawn>> drawn(steps);
    // back() of an empty vector is undefined, so no steps has to return early.
    if (steps == 0) {
        return drawn;
    }
    // The operands go in first and the answer is appended, because all of them share the one slot
    // of the last step.
    drawn.back() = {asMixed(working.problem.first), asMixed(working.problem.second)};
    if (working.answer.numerator > 0) {
        drawn.back().push_back(asMixed(working.answer));
    }
    return drawn;
}

// Whatever the method, the result has exactly one entry for each step; workingText indexes it
// without a check.
std::vector<std::vector<Drawn>> picturesOf(const Working& working, std::size_t steps) {
    switch (working.method) {
        case Method::kFractions:
            return fractionPictures(working, steps);
        case Method::kBorrow:
            return borrowPictures(working, steps);
        case Method::kWholeNumbers:
            return wholeNumberPictures(working, steps);
    }
    // Reached if the method matches none of the cases: the steps are then shown without pictures.
    return std::vector<std::vector<Drawn>>(steps);
}

}  // namespace

std::string answerWords(const Problem& problem) {
    return answerOf(problem).numerator == 0 ? "0" : std::string(answerText(problem));
}

std::string explanationText(const Problem& problem, const ReplyAnalysis& analysis,
                            Pictures pictures) {
    // Indented before it is counted, so that the newlines found are those of the text as printed.
    const std::string story = indented(whatWentWrong(problem, analysis));
    const auto storyLines = static_cast<std::size_t>(std::count(story.begin(), story.end(), '\n'));
    // The subtraction is unsigned, so the story's lines are capped at the limit first: a longer
    // story leaves 0 lines for the working and not a huge number. A story of 3 lines leaves
    // kMostTeachingLines - 3.
    return story + workingText(problem, pictures,
                               kMostTeachingLines - std::min(storyLines, kMostTeachingLines));
}

// Depends on the problem alone and takes no reply, which is why explanationText and other callers
// get the same steps for the same problem.
std::string workingText(const Problem& problem, Pictures pictures, std::size_t mostLines) {
    const Working working = workingOf(problem);
    const std::vector<std::string> steps = workedSteps(working);
    // Without pictures the list is still as long as the steps, so the loop below can read drawn[i]
    // in both cases.
    const std::vector<std::vector<Drawn>> drawn =
        pictures == Pictures::kNone ? std::vector<std::vector<Drawn>>(steps.size())
                                    : picturesOf(working, steps.size());
    std::vector<Illustrated> parts;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        parts.push_back({indented(steps[i]), drawn[i]});
    }
    // The blank line that closes the working is one of its lines.
    return illustratedText(parts, pictures, mostLines == 0 ? 0 : mostLines - 1) + "\n";
}

// Goes straight to wrongFormText without looking at the verdict, so the caller must have made sure
// that the value is right; the sentence says so in every case.
std::string wrongFormReasonText(const Problem& problem, const ReplyAnalysis& analysis) {
    return indented(wrongFormText(problem, analysis)) + "\n";
}

// Takes no analysis, as there are no numbers to quote from a reply that could not be read. The
// negative examples also pass through example(), so an answer of -1 1/2 is met with -2 1/3.
std::string howToTypeText(const Problem& problem) {
    return indented(
               fillNamed(tr("That is not a number the drill can read. {forms} Put a minus sign "
                            "in front for less than zero, like {negative}. Here is the same "
                            "problem again."),
                         {{"forms", formsText(problem)},
                          {"negative", std::string(example(problem, {"-1 1/2", "-2 1/3"}))}})) +
           "\n";
}

// The reply is rebuilt from the numbers read, so a typed 3/0 is quoted as 3/0. The analysis should
// carry its reading, or the quote would not be the learner's.
std::string zeroBottomText(const Problem& problem, const ReplyAnalysis& analysis) {
    return indented(
               fillNamed(tr("{typed} has 0 as its bottom number (denominator), and a "
                            "fraction's bottom number can never be 0. {forms} Here is the same "
                            "problem again."),
                         {{"typed", typedText(analysis)}, {"forms", formsText(problem)}})) +
           "\n";
}

// Passes the reply as typed along with the analysis, because the part that was not read exists
// nowhere in the reading's numbers. The analysis must have a reading, as cutShortReason requires.
std::string cutShortText(const Problem& problem, const ReplyAnalysis& analysis,
                         std::string_view reply) {
    return indented(cutShortReason(problem, analysis, reply) + " " +
                    tr("Here is the same problem again.")) +
           "\n";
}

}  // namespace mixdrill
