#include "quiz/problem_finder.h"

#include "problems/first_answer.h"

#include <algorithm>

namespace mixdrill {
namespace {

// A problem's kind as a number under 2 << kSkillCount: its operation and
// its skills.
std::size_t kindIndex(char sign, SkillSet skills) {
    std::size_t index = sign == '-' ? 1 : 0;
    for (const Skill skill : kAllSkills) {
        index = index << 1 | (skills.has(skill) ? 1U : 0U);
    }
    return index;
}

bool allows(const ProblemSettings& settings, char sign) {
    return settings.operations == Operations::kBoth ||
           (settings.operations == Operations::kAddOnly) == (sign == '+');
}

}  // namespace

ProblemFinder::ProblemFinder(DrawSource& source, const ProblemSettings& settings)
    : source_(source), settings_(settings) {}

std::optional<MixedProblem> ProblemFinder::like(char sign, SkillSet kind,
                                                const std::vector<Fraction>& answersShown,
                                                const ShownProblems& shown) {
    const std::size_t index = kindIndex(sign, kind);
    if (!allows(settings_, sign) || (settings_.noNegative && kind.has(Skill::kNegativeResult)) ||
        undrawableKinds_[index]) {
        return std::nullopt;
    }
    MixedProblem fresh(source_, settings_);
    StandInChoice choice(shown, answersShown);
    bool kindSeen = false;
    for (int drawn = 0; drawn < kMostDraws; ++drawn, fresh.generate()) {
        if (fresh.operatorSign() != sign || skillsOf(fresh) != kind) {
            continue;
        }
        kindSeen = true;
        if (choice.offer(fresh)) {
            return fresh;
        }
    }
    // The settings are the same all run: a kind not drawn now never will be.
    undrawableKinds_[index] = !kindSeen;
    return choice.fallback();
}

std::optional<MixedProblem> ProblemFinder::exercising(Skill skill) {
    const auto index = static_cast<std::size_t>(skill);
    if (undrawableSkills_[index]) {
        return std::nullopt;
    }
    MixedProblem fresh(source_, settings_);
    for (int drawn = 0; drawn < kMostDraws; ++drawn, fresh.generate()) {
        if (exercises(fresh, skill)) {
            return fresh;
        }
    }
    undrawableSkills_[index] = true;
    return std::nullopt;
}

bool exercises(const MixedProblem& problem, Skill skill) {
    if (skill != Skill::kLowestTerms) {
        return skillsOf(problem).has(skill);
    }
    return asksForLowestTerms(
        {problem.first(), operationOfSign(problem.operatorSign()).value_or(Operation::kAdd),
         problem.second()});
}

}  // namespace mixdrill
