#pragma once

#include <cstdint>
#include <optional>

namespace mixdrill {

enum class Operations { kBoth, kAddOnly, kSubtractOnly };

// What a test's problems are drawn from. The defaults are the standard test;
// a teacher may narrow them, and every record says which were used.
struct ProblemSettings {
    static constexpr int kLowest = 1;
    static constexpr int kHighest = 99;

    int low = 1;  // numerators and denominators are drawn from low to high
    int high = 10;
    Operations operations = Operations::kBoth;
    bool noNegative = false;            // no problem whose result is below zero
    std::optional<std::uint32_t> seed;  // where a shared set of problems starts

    friend bool operator==(const ProblemSettings&, const ProblemSettings&) = default;
};

// Whether tests of these settings draw from the same problems, however
// seeded: a seed chooses which problems, not how hard they are.
inline bool sameProblemsDrawn(const ProblemSettings& a, const ProblemSettings& b) {
    return a.low == b.low && a.high == b.high && a.operations == b.operations &&
           a.noNegative == b.noNegative;
}

}  // namespace mixdrill
