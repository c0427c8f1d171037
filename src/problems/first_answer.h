#pragma once

#include <optional>

#include "problems/mastery.h"
#include "problems/problem.h"
#include "problems/reply_analysis.h"

namespace mixdrill {

// How a reply was asked for: a first answer is a reply to a problem of the
// test's own, before any hint.
struct Asked {
    bool inReview = false;   // a problem like a miss, after the test's last
    bool afterHint = false;  // a second try
};

// Whether the problem's answer must be brought to lowest terms: its
// fraction, worked over the common bottom number of the operands, reduces.
bool asksForLowestTerms(const Problem& problem);

// The one rule of what a reply counts for, for the drill, its practice and
// the summary alike; none for a reply that is no first answer (in review,
// after a hint, or not a number). `skills` are the problem's (skillsOf), as
// a log's line holds them. See FirstAnswer for the rule.
std::optional<FirstAnswer> firstAnswerOf(const Problem& problem, SkillSet skills, Verdict verdict,
                                         const MistakeList& mistakes, Asked asked);

// The same, for a reply judged in this run.
std::optional<FirstAnswer> firstAnswerTo(const Problem& problem, const ReplyAnalysis& judged,
                                         Asked asked);

}  // namespace mixdrill
