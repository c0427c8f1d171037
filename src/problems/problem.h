#pragma once

#include <optional>

#include "problems/fraction.h"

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

}  // namespace mixdrill
