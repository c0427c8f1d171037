#pragma once

#include <string_view>

#include "problems/fraction.h"
#include "problems/reply_reader.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// How a reply with the right value breaks the form the drill asks for (a
// mixed number in lowest terms with a proper fraction part, a whole number
// alone), judged from the line as typed and the answer (in lowest terms, its
// denominator positive):
//   kWholeAsFraction  the answer is whole and the reply has a fraction part
//                     ("14/7", "2/1", "1 3/3");
//   kImproperFraction the fraction part is 1 or more ("13/6", "1 7/6");
//   kNotLowestTerms   the fraction part is proper but not reduced ("2 2/12").
// kNone when the reply's value is not the answer's, when it is in the right
// form, and for any other way of writing it (a negative denominator, say).
Mistake formMistake(std::string_view reply, Fraction answer);
// The same for a reply already read.
Mistake formMistake(const MixedReply& reply, Fraction answer);

// The answer of the problem a log line's operands and sign make (answerOf).
Fraction exactResult(Fraction first, char sign, Fraction second);

}  // namespace mixdrill
