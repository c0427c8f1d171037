#include "records/logged_answer.h"

namespace mixdrill {

std::optional<FirstAnswer> firstAnswerIn(const ProblemLine& line) {
    if (line.review || !isAnswer(line.verdict)) {
        return std::nullopt;
    }
    FirstAnswer answer{line.skills, line.verdict, {}};
    if (line.mistake != Mistake::kNone) {
        answer.mistakes.push_back(line.mistake);
    }
    return answer;
}

}  // namespace mixdrill
