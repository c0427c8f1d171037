#pragma once

#include <optional>
#include <string>

#include "problems/problem.h"
#include "problems/reply_analysis.h"
#include "quiz/bar_picture.h"

namespace mixdrill {

// What the drill says after a wrong first reply under --hints, before it
// asks the same problem once more: one sentence aimed at the first mistake
// the judged reply shows, true for the reply as typed, that gives no form
// of the answer (mixed, improper, its fraction part) and names no common
// denominator that is not one of the problem's bottom numbers; the
// pictures of the numbers it names, when asked for; then "Try once more."
// None where the judge named no mistake, so that no hint would be true.
// `oneStepFurther`, for a learner stuck on the problem's kind: after a hint
// on a wrong value, the working's step that readies the numbers (see
// readyingStep), which names the common denominator but never the answer.
std::optional<std::string> hintText(const Problem& problem, const ReplyAnalysis& analysis,
                                    Pictures pictures = Pictures::kNone,
                                    bool oneStepFurther = false);

}  // namespace mixdrill
