#pragma once

#include "problems/mastery.h"
#include "problems/problem.h"
#include "problems/reply_analysis.h"

namespace mixdrill {

// The first answer a judged reply makes, for the mastery model: the
// problem's skills, the verdict, and every mistake named, value first.
FirstAnswer firstAnswerTo(const Problem& problem, const ReplyAnalysis& judged);

}  // namespace mixdrill
