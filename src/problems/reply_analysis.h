#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "problems/problem.h"
#include "problems/reply_reader.h"

namespace mixdrill {

// What a reply was judged to be, from one reading of the line.
struct ReplyAnalysis {
    Verdict verdict = Verdict::kWrong;
    // The common mistake a wrong reply shows, or how a reply with the right
    // value breaks the form asked for; kNone for none.
    Mistake mistake = Mistake::kNone;
    // kPartsSeparately: done to the fraction parts alone, with the whole
    // numbers apart, rather than to both numbers written as fractions.
    bool onFractionParts = false;
    // For a named mistake of value: how the reply also breaks the form asked
    // for, as a number of its own value (10/14 not in lowest terms); kNone
    // for none.
    Mistake formToo = Mistake::kNone;
    // kNoCommonDenominator: the denominator the reply kept.
    std::int64_t keptDenominator = 0;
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
