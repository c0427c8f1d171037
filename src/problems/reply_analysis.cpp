#include "problems/reply_analysis.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "problems/reply_reader.h"

namespace mixdrill {
namespace {

// A value in lowest terms with a positive denominator, wide enough for any
// reply the reader can give (each part is within 32 bits).
struct Value {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    friend bool operator==(const Value&, const Value&) = default;
};

Value reduced(std::int64_t numerator, std::int64_t denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const std::int64_t divisor = std::gcd(numerator, denominator);
    return divisor == 0 ? Value{numerator, denominator}
                        : Value{numerator / divisor, denominator / divisor};
}

Value valueOf(Fraction fraction) {
    return reduced(fraction.numerator, fraction.denominator);
}

Value combined(Value a, Value b, char sign) {
    const std::int64_t s = sign == '+' ? 1 : -1;
    return reduced(a.numerator * b.denominator + s * b.numerator * a.denominator,
                   a.denominator * b.denominator);
}

// The value a reply states, by the same sign rule as the judgement: the
// whole part's sign governs the fraction part.
std::optional<Value> replyValue(const MixedReply& reply) {
    if (reply.denominator == 0) {
        return std::nullopt;
    }
    const std::int64_t sign = reply.whole < 0 ? -1 : 1;
    return reduced(std::int64_t{reply.whole} * reply.denominator + sign * reply.numerator,
                   reply.denominator);
}

// A fraction's whole part and proper fraction part (with the sign of the
// whole), cut toward zero as the drill writes them.
struct MixedParts {
    std::int64_t whole;
    Value fraction;
};

MixedParts partsOf(Value value) {
    return {value.numerator / value.denominator,
            reduced(value.numerator % value.denominator, value.denominator)};
}

bool isPartsSeparately(const MixedProblem& problem, Value reply) {
    const Fraction a = problem.first();
    const Fraction b = problem.second();
    const std::int64_t s = problem.operatorSign() == '+' ? 1 : -1;
    const std::int64_t denominators = a.denominator + s * b.denominator;
    if (denominators != 0 && reply == reduced(a.numerator + s * b.numerator, denominators)) {
        return true;
    }
    // The same done to the fraction parts, with the whole parts combined.
    const MixedParts first = partsOf(valueOf(a));
    const MixedParts second = partsOf(valueOf(b));
    const std::int64_t partDenominators =
        first.fraction.denominator + s * second.fraction.denominator;
    if (partDenominators == 0 || first.fraction.numerator == 0 || second.fraction.numerator == 0) {
        return false;
    }
    const Value parts =
        reduced(first.fraction.numerator + s * second.fraction.numerator, partDenominators);
    return reply == combined({first.whole + s * second.whole, 1}, parts, '+');
}

bool isWholePartsOnly(const MixedProblem& problem, Value reply) {
    const MixedParts first = partsOf(valueOf(problem.first()));
    const MixedParts second = partsOf(valueOf(problem.second()));
    const bool fractionsLeftOut = first.fraction.numerator != 0 || second.fraction.numerator != 0;
    const std::int64_t s = problem.operatorSign() == '+' ? 1 : -1;
    return fractionsLeftOut && reply == Value{first.whole + s * second.whole, 1};
}

bool isNoCommonDenominator(const MixedProblem& problem, Value reply) {
    const Fraction a = problem.first();
    const Fraction b = problem.second();
    if (a.denominator == b.denominator) {
        return false;
    }
    const std::int64_t s = problem.operatorSign() == '+' ? 1 : -1;
    for (const std::int64_t kept : {a.denominator, b.denominator}) {
        if (reply == reduced(a.numerator + s * b.numerator, kept)) {
            return true;
        }
    }
    return false;
}

// 3 1/4 - 1 3/4 done as 2 1/2: the larger fraction part taken from the
// smaller one's place instead of borrowing a whole.
bool isNoRegrouping(const MixedProblem& problem, Value reply) {
    if (problem.operatorSign() != '-') {
        return false;
    }
    const MixedParts first = partsOf(valueOf(problem.first()));
    const MixedParts second = partsOf(valueOf(problem.second()));
    const Value gap = combined(second.fraction, first.fraction, '-');
    return first.whole > second.whole && gap.numerator > 0 &&
           reply == combined({first.whole - second.whole, 1}, gap, '+');
}

Mistake mistakeFor(const MixedProblem& problem, Value reply) {
    const Value answer = valueOf(problem.answer());
    if (isNoRegrouping(problem, reply)) {
        return Mistake::kNoRegrouping;
    }
    if (isPartsSeparately(problem, reply)) {
        return Mistake::kPartsSeparately;
    }
    if (isWholePartsOnly(problem, reply)) {
        return Mistake::kWholePartsOnly;
    }
    if (isNoCommonDenominator(problem, reply)) {
        return Mistake::kNoCommonDenominator;
    }
    if (answer.numerator != 0 && reply == Value{-answer.numerator, answer.denominator}) {
        return Mistake::kWrongSign;
    }
    return Mistake::kNone;
}

}  // namespace

ReplyAnalysis analyseReply(const MixedProblem& problem, std::string_view line) {
    if (problem.checkReply(line)) {
        return {Verdict::kRight, Mistake::kNone};
    }
    const auto reply = readReply(line);
    if (!reply) {
        return {Verdict::kNotANumber, Mistake::kNone};
    }
    const auto value = replyValue(*reply);
    if (!value) {
        return {Verdict::kWrong, Mistake::kNone};
    }
    if (*value == valueOf(problem.answer())) {
        return {Verdict::kRightValueWrongForm, Mistake::kNone};
    }
    return {Verdict::kWrong, mistakeFor(problem, *value)};
}

}  // namespace mixdrill
