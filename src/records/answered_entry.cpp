/*
 * Fills a log entry from a problem and its judged reply, copying the operands, reply and verdict
 * and deriving the texts, sign, skills and mistakes through shared helpers.
 */
#include "records/answered_entry.h"

namespace mixdrill {

ProblemEntry answeredEntry(const Problem& problem, std::string_view reply,
                           const ReplyAnalysis& judged) {
    ProblemEntry entry;
    entry.first = problem.first;
    entry.sign = signOf(problem.operation);
    entry.second = problem.second;
    entry.problem = problemText(problem);
    entry.answer = answerText(problem);
    entry.reply = reply;
    entry.verdict = judged.verdict;
    entry.mistakes = mistakesShown(judged);
    entry.skills = skillsOf(problem);
    return entry;
}

}  // namespace mixdrill
