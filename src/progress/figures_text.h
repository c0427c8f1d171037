#pragma once

#include <string>

#include "history/skill_stats.h"
#include "problems/review_rule.h"

namespace mixdrill {

// A learner's figures from the history in the summary's words, in the
// reader's language: the history counts, the writers show.

// "borrowing 38% of 13": the weakest skill with its accuracy and its
// number of answers; "" when no skill has enough answers to tell.
std::string weakestSkillText(const SkillStats& skills);

// "6 of 8 missed problems put right"
std::string reviewOutcomeText(const ReviewOutcome& outcome);

}  // namespace mixdrill
