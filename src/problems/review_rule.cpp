#include "problems/review_rule.h"

namespace mixdrill {

std::uint64_t problemKey(Fraction first, char sign, Fraction second) {
    // The sign in the top bit, which no operand's part reaches.
    return packedOperands(first, second) | (sign == '-' ? std::uint64_t{1} << 63 : 0);
}

void ShownProblems::note(Fraction first, char sign, Fraction second, Verdict verdict) {
    if (showsTheAnswer(verdict)) {
        lastShown_[problemKey(first, sign, second)] = next_++;
    }
}

std::optional<std::uint64_t> ShownProblems::lastShown(const MixedProblem& problem) const {
    const auto found =
        lastShown_.find(problemKey(problem.first(), problem.operatorSign(), problem.second()));
    return found == lastShown_.end() ? std::nullopt : std::optional(found->second);
}

bool StandInChoice::offer(const MixedProblem& problem) {
    const auto shown = shown_.lastShown(problem);
    if (!shown) {
        return true;
    }
    if (!oldest_ || *shown < oldestShown_) {
        oldest_.emplace(problem);
        oldestShown_ = *shown;
    }
    return false;
}

}  // namespace mixdrill
