/*
 * Finds a problem with wanted traits by drawing random ones until one fits, up to a fixed number
 * of draws. A search is either for an exact kind, operation and skill set together, or for one
 * skill whatever else the problem has. A search that never meets what it wants is remembered in a
 * bitset, so the next one for it returns at once without drawing.
 */
#include "quiz/problem_finder.h"

#include <algorithm>

#include "problems/first_answer.h"
#include "problems/problem_generator.h"

namespace mixdrill {
namespace {

// A problem's kind as a number under 2 << kSkillCount: its operation and
// its skills.
std::size_t kindIndex(Operation operation, SkillSet skills) {
    // The operation's bit is pushed up once for each skill and ends on top: subtraction starts at
    // 1, a first skill present makes 3, a second one absent makes 6.
    std::size_t index = operation == Operation::kSubtract ? 1 : 0;
    for (const Skill skill : kAllSkills) {
        index = index << 1 | (skills.has(skill) ? 1U : 0U);
    }
    return index;
}

bool allows(const ProblemSettings& settings, Operation operation) {
    return settings.operations == Operations::kBoth ||
           (settings.operations == Operations::kAddOnly) == (operation == Operation::kAdd);
}

}  // namespace

// The source is held by reference and must outlive the finder. Nothing is drawn here, so it may be
// seeded afterwards.
ProblemFinder::ProblemFinder(DrawSource& source, const ProblemSettings& settings)
    : source_(source), settings_(settings) {}

std::optional<Problem> ProblemFinder::like(Operation operation, SkillSet kind,
                                           const std::vector<Fraction>& answersShown,
                                           const ShownProblems& shown) {
    const std::size_t index = kindIndex(operation, kind);
    if (!allows(settings_, operation) ||
        (settings_.noNegative && kind.has(Skill::kNegativeResult)) || undrawableKinds_[index]) {
        return std::nullopt;
    }
    ProblemGenerator generator(source_, settings_);
    Problem fresh = generator.next();
    StandInChoice choice(shown, answersShown);
    bool kindSeen = false;
    for (int drawn = 0; drawn < kMostDraws; ++drawn, fresh = generator.next()) {
        if (fresh.operation != operation || skillsOf(fresh) != kind) {
            continue;
        }
        // Set before the offer, so a kind that was drawn but turned down is not marked undrawable
        // and is searched for again next time.
        kindSeen = true;
        if (choice.offer(fresh)) {
            return fresh;
        }
    }
    // The settings are the same all run: a kind not drawn now never will be.
    undrawableKinds_[index] = !kindSeen;
    return choice.fallback();
}

std::optional<Problem> ProblemFinder::exercising(Skill skill) {
    const auto index = static_cast<std::size_t>(skill);
    if (undrawableSkills_[index]) {
        return std::nullopt;
    }
    ProblemGenerator generator(source_, settings_);
    Problem fresh = generator.next();
    for (int drawn = 0; drawn < kMostDraws; ++drawn, fresh = generator.next()) {
        if (exercises(fresh, skill)) {
            return fresh;
        }
    }
    // This mark is never cleared, which holds only while settings_ stays as it was constructed.
    undrawableSkills_[index] = true;
    return std::nullopt;
}

bool exercises(const Problem& problem, Skill skill) {
    // Lowest terms is decided by asksForLowestTerms alone; the problem's skill set is not
    // consulted for it.
    if (skill != Skill::kLowestTerms) {
        return skillsOf(problem).has(skill);
    }
    return asksForLowestTerms(problem);
}

}  // namespace mixdrill
