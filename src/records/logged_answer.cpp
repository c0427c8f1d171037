/*
 * Filters out log lines by three tests, then copies skills, verdict and mistakes into a
 * FirstAnswer.
 */
#include "records/logged_answer.h"

namespace mixdrill {

std::optional<FirstAnswer> firstAnswerIn(const ProblemLine& line) {
    if (line.review || line.secondTry || !isAnswer(line.verdict)) {
        return std::nullopt;
    }
    return FirstAnswer{line.skills, line.verdict, {line.mistakes.begin(), line.mistakes.end()}};
}

}  // namespace mixdrill
