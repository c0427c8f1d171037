#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "problems/problem.h"
#include "problems/reply_reader.h"
#include "problems/working.h"

namespace mixdrill {

// The whole numbers of a problem worked out apart from its fractions:
// first op second = result. `both` when both are there to be worked out
// (3 - 1 = 2); else only the one there counts (the whole number 3).
struct WholesWorked {
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t result = 0;
    bool both = false;
};

// Why an answer's sign is what it is, for a reply of the right size with
// the other sign.
enum class SignReason {
    kNone,
    kSumAboveZero,   // both numbers are above zero, so is their sum
    kTakesAwayMore,  // the second is more than the first: below zero
    kTakesAwayLess,  // the second is less than the first: above zero
};

// The numbers behind the mistake of value named, each as the reply shows
// it; which fields a mistake fills is said at each.
struct MistakeEvidence {
    // The fractions the mistake worked on: both numbers (kNoCommonDenominator,
    // kPartsSeparately on the whole numbers), or their fraction parts
    // (kPartsSeparately onFractionParts, kWholePartsOnly, kNoRegrouping,
    // kTopsNotRewritten); a part may be 0 (none).
    Fraction first;
    Fraction second;
    // kPartsSeparately: done to the fraction parts alone, with the whole
    // numbers apart, rather than to both numbers written as fractions.
    bool onFractionParts = false;
    // The tops combined (kPartsSeparately, kNoCommonDenominator,
    // kTopsNotRewritten) and the bottoms combined (kPartsSeparately).
    std::int64_t tops = 0;
    std::int64_t bottoms = 0;
    // kNoCommonDenominator: the bottom number kept, the fraction not
    // written over it, and that fraction written over it where the kept
    // bottom is a multiple of its own.
    std::int64_t keptBottom = 0;
    Fraction notRewritten;
    std::optional<Fraction> rewritten;
    // kTopsNotRewritten: the common denominator the bottoms were made, and
    // both fractions as they should have been written over it.
    std::int64_t commonBottom = 0;
    Fraction firstOver;
    Fraction secondOver;
    // kNoRegrouping: the smaller fraction part taken from the bigger.
    Fraction gap;
    // The whole numbers, where the mistake works them apart from the
    // fractions.
    WholesWorked wholes;
    // What the mistake makes, as it makes it (10/12 from 3/4 + 7/8 worked
    // tops and bottoms apart), and whether the reply is typed just so.
    Fraction made;
    bool typedAsMade = true;
    // kWrongSign: why the answer's sign is what it is.
    SignReason sign = SignReason::kNone;
};

// How a reply breaks the form asked for, in its numbers as typed: its
// fraction part's size (top/bottom) and what both of them divide by.
struct FormEvidence {
    Fraction typedPart;
    std::int64_t divisor = 1;
};

// What a reply was judged to be, from one reading of the line, with the
// numbers behind every mistake named: what the explanation, the hint and
// the pictures say, and all they say.
struct ReplyAnalysis {
    Verdict verdict = Verdict::kWrong;
    // The common mistake a wrong reply shows, or how a reply with the right
    // value breaks the form asked for; kNone for none.
    Mistake mistake = Mistake::kNone;
    // For a named mistake of value: how the reply also breaks the form asked
    // for, as a number of its own value (10/14 not in lowest terms); kNone
    // for none.
    Mistake formToo = Mistake::kNone;
    MistakeEvidence evidence;
    FormEvidence form;
    // What the reader took from the line (its text a view into the line);
    // none when the line is not a number.
    std::optional<ReplyReading> reading;
    // A fraction typed with 0 as its bottom number: a wrong reply, or not a
    // number where replies the reader would cut short are asked again.
    bool zeroDenominator = false;
    // kCutShort at a decimal point or comma: whether the decimal typed is
    // the answer's value.
    bool decimalOfAnswer = false;
};

// What a reply the reader would cut short is: judged on what was read, or
// kCutShort, to be asked again.
enum class CutShortReplies { kJudgedAsRead, kAskedAgain };

// Judges a typed reply, read once: right when it is the answer as a mixed
// number in lowest terms (as checkReply says), else whether it could be read
// as a number at all, whether its value is right in the wrong form
// (unreduced, improper, a whole number over 1), and which common mistake
// gives its value, if one does. A mistake is named only where what it says
// holds for the problem: whole numbers left on their own need a whole
// number, a borrow needs a whole to borrow from, tops and bottoms taken on
// their own need a bottom above zero. A reply not read whole, judged on what
// was read, carries no named mistake.
ReplyAnalysis analyseReply(const Problem& problem, std::string_view line,
                           CutShortReplies cutShort = CutShortReplies::kJudgedAsRead);

// Every mistake the reply shows, as it is told: its mistake of value, then
// how it breaks the form asked for.
MistakeList mistakesShown(const ReplyAnalysis& analysis);

// Whether the value of a decimal typed as the line is the problem's answer.
bool isDecimalOfAnswer(const Problem& problem, std::string_view line);

}  // namespace mixdrill
