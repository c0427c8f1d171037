#include "problems/form_mistake.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "problems/reply_reader.h"

namespace mixdrill {
namespace {

// Whether the reply's value is the answer's, by the drill's sign rule: the
// whole part's sign governs the fraction part. Read parts are within 32
// bits, so nothing here overflows 64.
bool hasValue(const MixedReply& reply, Fraction answer) {
    const std::int64_t sign = reply.whole < 0 ? -1 : 1;
    std::int64_t numerator = std::int64_t{reply.whole} * reply.denominator + sign * reply.numerator;
    std::int64_t denominator = reply.denominator;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const std::int64_t divisor = std::gcd(numerator, denominator);
    return numerator / divisor == answer.numerator && denominator / divisor == answer.denominator;
}

}  // namespace

Mistake formMistake(std::string_view reply, Fraction answer) {
    const auto read = readReply(reply);
    if (!read || read->denominator <= 0 || !hasValue(*read, answer)) {
        return Mistake::kNone;
    }
    const bool plainWhole = read->numerator == 0 && read->denominator == 1;
    if (answer.denominator == 1) {
        return plainWhole ? Mistake::kNone : Mistake::kWholeAsFraction;
    }
    const std::int64_t part = std::abs(std::int64_t{read->numerator});
    if (part >= read->denominator) {
        return Mistake::kImproperFraction;
    }
    return std::gcd(part, std::int64_t{read->denominator}) == 1 ? Mistake::kNone
                                                                : Mistake::kNotLowestTerms;
}

Fraction exactResult(Fraction first, char sign, Fraction second) {
    const std::int32_t s = sign == '+' ? 1 : -1;
    Fraction result{first.numerator * second.denominator + s * second.numerator * first.denominator,
                    first.denominator * second.denominator};
    reduceFraction(result.numerator, result.denominator);
    return result;
}

}  // namespace mixdrill
