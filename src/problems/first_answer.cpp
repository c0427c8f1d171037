#include "problems/first_answer.h"

namespace mixdrill {

FirstAnswer firstAnswerTo(const MixedProblem& problem, const ReplyAnalysis& judged) {
    FirstAnswer answer{skillsOf(problem), judged.verdict, {}};
    for (const Mistake mistake : {judged.mistake, judged.formToo}) {
        if (mistake != Mistake::kNone) {
            answer.mistakes.push_back(mistake);
        }
    }
    return answer;
}

}  // namespace mixdrill
