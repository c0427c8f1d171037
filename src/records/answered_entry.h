#pragma once

#include <string_view>

#include "problems/problem.h"
#include "problems/reply_analysis.h"
#include "records/problem_log.h"

namespace mixdrill {

// The fields an entry takes from a problem and a reply to it as judged: the
// operands, texts, verdict, every mistake named and skills. The test's fields, the
// place, number, time and review's are left for the asker.
ProblemEntry answeredEntry(const Problem& problem, std::string_view reply,
                           const ReplyAnalysis& judged);

}  // namespace mixdrill
