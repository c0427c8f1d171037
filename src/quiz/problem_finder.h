#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "problems/draw_source.h"
#include "problems/fraction.h"
#include "problems/problem.h"
#include "problems/problem_settings.h"
#include "problems/review_rule.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// Finds problems within the settings by what they exercise, drawing from
// its own source so that the test's draws are left alone. It draws at most
// kMostDraws problems for one search; what none of them has, these settings
// are taken never to give, and it is not looked for again.
class ProblemFinder {
public:
    static constexpr int kMostDraws = 20000;

    ProblemFinder(DrawSource& source, const ProblemSettings& settings);

    // A problem of this kind (its operation and its skills) as StandInChoice
    // takes it from those drawn, the answers shown for the miss given.
    std::optional<Problem> like(Operation operation, SkillSet kind,
                                const std::vector<Fraction>& answersShown,
                                const ShownProblems& shown);
    // A problem that exercises the skill (see exercises).
    std::optional<Problem> exercising(Skill skill);

private:
    DrawSource& source_;
    ProblemSettings settings_;
    std::bitset<2 << kSkillCount> undrawableKinds_;
    std::bitset<kSkillCount> undrawableSkills_;
};

// Whether a problem exercises the skill: has it among its skills, or for
// writing answers in lowest terms, whose answer is reduced from the bottom
// number the working reaches (2/6 + 1/6 = 1/2).
bool exercises(const Problem& problem, Skill skill);

}  // namespace mixdrill
