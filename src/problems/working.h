#pragma once

#include <cstdint>

#include "problems/fraction.h"
#include "problems/problem.h"

namespace mixdrill {

// How a problem is worked, the same for its working, its hints and its
// pictures.
enum class Method {
    kWholeNumbers,  // two whole numbers, as whole numbers: 5 + 1 = 6
    // Each number written as a fraction, both over their least common
    // denominator, then added or taken away: 2 1/3 + 1/2 = 14/6 + 3/6.
    kFractions,
    // A difference whose first fraction part is too small, with a whole to
    // borrow: the fraction parts over their least common denominator, 1
    // borrowed from the first whole number (3 = 2 5/5, 3 1/4 = 2 5/4), then
    // wholes and fractions taken away apart.
    kBorrow,
};

// The working of a problem as steps of data, the numbers each step names.
struct Working {
    Method method = Method::kFractions;
    Problem problem;
    // The fractions worked on: both numbers as fractions (kFractions), or
    // their fraction parts (kBorrow; 0/1 where the first has none), and the
    // whole numbers kept apart (kBorrow).
    Fraction first;
    Fraction second;
    std::int64_t firstWhole = 0;
    std::int64_t secondWhole = 0;
    // Their least common denominator, whether both were over it already,
    // and each fraction rewritten over it.
    std::int64_t commonDenominator = 1;
    bool alreadyCommon = true;
    Fraction firstOver;
    Fraction secondOver;
    // kBorrow: the first number after the borrow, its whole number one less
    // and its fraction part one whole more (7 3/3 for 8).
    std::int64_t wholeAfterBorrow = 0;
    Fraction partAfterBorrow;
    // The result before reduction: over the common denominator (kFractions,
    // and the fraction part of kBorrow beside resultWhole), or n/1.
    std::int64_t resultWhole = 0;
    Fraction result;
    // What both numbers of the result divide by, and the result so divided.
    std::int64_t divisor = 1;
    Fraction reducedResult;
    // The answer, in lowest terms.
    Fraction answer;
};

// The method a problem's kind gets: whole numbers alone as whole numbers, a
// difference that canShowBorrow allows by borrowing, any other through
// fractions.
Method methodOf(const Problem& problem);

// The working by the given method; kBorrow only where canShowBorrow allows,
// kWholeNumbers only for two whole numbers. Without one, by the method of
// the problem's kind: the working, the hint and the pictures teach one.
Working workingOf(const Problem& problem, Method method);
Working workingOf(const Problem& problem);

}  // namespace mixdrill
