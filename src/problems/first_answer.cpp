#include "problems/first_answer.h"

namespace mixdrill {

FirstAnswer firstAnswerTo(const Problem& problem, const ReplyAnalysis& judged) {
    const MistakeList shown = mistakesShown(judged);
    return {skillsOf(problem), judged.verdict, {shown.begin(), shown.end()}};
}

}  // namespace mixdrill
