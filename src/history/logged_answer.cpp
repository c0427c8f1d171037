/*
 * Turns a log line into what the mastery model takes: what it counts for and when.
 */
#include "history/logged_answer.h"

#include "problems/first_answer.h"

namespace mixdrill {

std::optional<FirstAnswer> firstAnswerIn(const ProblemLine& line) {
    const auto operation = operationOfSign(line.sign);
    if (!operation) {
        return std::nullopt;
    }
    // Review and second-try lines are not dropped here; firstAnswerOf is told of both.
    return firstAnswerOf({line.first, *operation, line.second}, line.skills, line.verdict,
                         line.mistakes, {.inReview = line.review, .afterHint = line.secondTry});
}

AnswerTime answerTimeOf(const ProblemLine& line, std::uint32_t read) {
    return {line.started.sortKey(), read, static_cast<std::int32_t>(line.started.daysSinceEpoch())};
}

}  // namespace mixdrill
