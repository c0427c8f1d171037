#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "problems/fraction.h"
#include "problems/reply_reader.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// Whether a problem adds its second number to the first or takes it away.
enum class Operation { kAdd, kSubtract };

// The sign a problem and a log show for the operation, and back: the only
// place where the two meet.
constexpr char signOf(Operation operation) {
    return operation == Operation::kAdd ? '+' : '-';
}
constexpr std::optional<Operation> operationOfSign(char sign) {
    if (sign == '+') {
        return Operation::kAdd;
    }
    if (sign == '-') {
        return Operation::kSubtract;
    }
    return std::nullopt;
}

// One problem as a value: its two operands (each in lowest terms with a
// positive denominator) and the operation between them. What review,
// practice, the logs and the finder of like problems hand one another.
struct Problem {
    Fraction first;
    Operation operation = Operation::kAdd;
    Fraction second;

    friend bool operator==(const Problem&, const Problem&) = default;
};

// a + b or a - b: the one place an operation is worked out. Fractions come
// out in lowest terms (denominators positive); whole numbers, tops and
// bottoms as they are.
Fraction combined(Fraction a, Operation operation, Fraction b);
std::int64_t combined(std::int64_t a, Operation operation, std::int64_t b);

// A problem from operands and a sign as a log line holds them; a sign that
// is neither + nor - adds (a log's reader lets no such line through).
Problem problemOf(Fraction first, char sign, Fraction second);

// The answer: first + second or first - second, in lowest terms with a
// positive denominator. Parts within 16 bits keep it within 32.
Fraction answerOf(const Problem& problem);

// Both operands with the operator between them, as shown: "3/4  +  7/8".
std::string problemText(const Problem& problem);
// The answer as a mixed number: "1 5/8", "0/1".
std::string answerText(const Problem& problem);

// True when the reply states the answer as a mixed number in lowest terms
// with a proper fraction part.
bool isAnswer(const Problem& problem, const MixedReply& reply);
// The same for a typed line, in one of the forms readReply accepts.
bool checkReply(const Problem& problem, std::string_view line);

// What a problem exercises: like or unlike denominators where both numbers
// have a fraction part (7/8 + 1 trains adding a whole number, not finding a
// common denominator), and borrowing, carrying, a negative result, a
// whole-number operand or result where it has them. Never kLowestTerms,
// which every answer exercises.
SkillSet skillsOf(const Problem& problem);
// The same for operands and a sign as a log line holds them.
SkillSet skillsOf(Fraction first, char sign, Fraction second);

// Whether a difference needs a whole borrowed: its first number's fraction
// part is the smaller (or it has none). Operands above zero.
bool needsRegrouping(const Problem& problem);
// Whether it can be worked by borrowing: it needs a whole borrowed, and the
// first number's whole part is the larger, so there is one to borrow.
bool canShowBorrow(const Problem& problem);

}  // namespace mixdrill
