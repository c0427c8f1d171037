#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "problems/fraction.h"

namespace mixdrill {

// A typed reply read as a mixed number: whole part, numerator, denominator.
// A plain whole number reads as whole/0/1, a plain fraction as 0/n/d.
struct MixedReply {
    std::int32_t whole = 0;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    friend bool operator==(const MixedReply&, const MixedReply&) = default;
};

// The value a reply states, not reduced, over the denominator as typed. The
// whole part's sign governs the fraction part: -3 2/15 is -(3 + 2/15). Read
// parts are within 32 bits, so nothing here overflows 64.
Fraction statedValue(const MixedReply& reply);

// Reads a typed line in the first of three forms that fits, each tried from
// the start of the line, and ignores whatever follows the last number a form
// needs:
//   "n/d"   a number, a slash directly after its last digit, a number;
//   "w n/d" two numbers, then a slash directly after the second, a number;
//   "w"     one number.
// A number is optional white space, an optional sign and one or more decimal
// digits. A number beyond the 32-bit range saturates at its nearest limit.
// Yields nothing when no form fits. The denominator is not checked here.
std::optional<MixedReply> readReply(std::string_view line);

// Why a line says more than readReply takes from it: typed as a learner
// would write a number elsewhere, it is not the number it looks like.
enum class CutShort {
    kNone,
    kDecimalPoint,      // "1.5": a point and a digit right after the number
    kDecimalComma,      // "1,5"
    kSpaceBeforeSlash,  // "1 1 /2": a blank before a slash
    kInnerSign,         // "1-1/2", "3/-4", "1 - 1/2": a sign past the first number
    kTextAfter,         // "4 3/4 and more": anything else left unread
};

// What readReply takes from a line: the reply, its text as typed (blanks
// before it left out, a view into the line) and why it is not all of the
// line, if it is not.
struct ReplyReading {
    CutShort cut = CutShort::kNone;
    std::string_view read;
    MixedReply reply;
};
// Nothing for a line that readReply cannot read.
std::optional<ReplyReading> readingOf(std::string_view line);

// A decimal typed as "[sign]digits.digits" or with a comma, blanks around
// it, at most nine digits either side: its value, numerator over a power of
// ten.
std::optional<Fraction> decimalOf(std::string_view line);

}  // namespace mixdrill
