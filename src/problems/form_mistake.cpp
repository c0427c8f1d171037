/*
 * Names what is wrong with the form of a reply whose value is right. The value is settled first,
 * then a whole answer, then a fraction part of 1 or more, then one not reduced; the first that
 * applies is the result. A line that cannot be read gives kNone, just as a wrong value does.
 */
#include "problems/form_mistake.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "problems/problem.h"
#include "problems/reply_reader.h"

namespace mixdrill {
namespace {

// Whether the reply's value is the answer's; its denominator above zero.
bool hasValue(const MixedReply& reply, Fraction answer) {
    return reduced(statedValue(reply)) == answer;
}

}  // namespace

Mistake formMistake(std::string_view reply, Fraction answer) {
    const auto read = readReply(reply);
    return read ? formMistake(*read, answer) : Mistake::kNone;
}

Mistake formMistake(const MixedReply& reply, Fraction answer) {
    // The denominator is tested first because hasValue() needs it above zero.
    if (reply.denominator <= 0 || !hasValue(reply, answer)) {
        return Mistake::kNone;
    }
    const bool plainWhole = reply.numerator == 0 && reply.denominator == 1;
    if (answer.denominator == 1) {
        return plainWhole ? Mistake::kNone : Mistake::kWholeAsFraction;
    }
    // Widened before the sign is dropped, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t part = std::abs(std::int64_t{reply.numerator});
    if (part >= reply.denominator) {
        return Mistake::kImproperFraction;
    }
    // For the answer 8/3, "2 4/6" gets here with part 4, below 6; the gcd is 2, so it is not in
    // lowest terms.
    return std::gcd(part, std::int64_t{reply.denominator}) == 1 ? Mistake::kNone
                                                                : Mistake::kNotLowestTerms;
}

Fraction exactResult(Fraction first, char sign, Fraction second) {
    return answerOf(problemOf(first, sign, second));
}

}  // namespace mixdrill
