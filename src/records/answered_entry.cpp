/*
 * Builds a log entry with operands and texts from the problem and the verdict and mistakes from
 * the judgement; fields not assigned here keep ProblemEntry's own initial values.
 */
#include "records/answered_entry.h"

namespace mixdrill {

ProblemEntry answeredEntry(const MixedProblem& problem, std::string_view reply,
                           const ReplyAnalysis& judged) {
    ProblemEntry entry;
    entry.first = problem.first();
    entry.sign = problem.operatorSign();
    entry.second = problem.second();
    entry.problem = problem.problemText();
    entry.answer = problem.answerText();
    entry.reply = reply;
    entry.verdict = judged.verdict;
    entry.mistakes = mistakesShown(judged);
    entry.skills = skillsOf(problem);
    return entry;
}

}  // namespace mixdrill
