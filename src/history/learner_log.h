#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems/fraction.h"
#include "problems/mastery.h"
#include "records/problem_log.h"

namespace mixdrill {

// One line of a learner's, as the drill replays their history: what review,
// the answers shown and practice's levels need of it.
struct LoggedAnswer {
    Fraction first;
    char sign = '+';
    Fraction second;
    Verdict verdict = Verdict::kWrong;
    bool review = false;
    bool secondTry = false;
    // An older line that asked a miss again with its own numbers: it answers
    // a miss with the same numbers.
    bool answersMissByNumbers = false;
    std::optional<FirstAnswer> firstAnswer;  // what it counts for, if anything
    AnswerTime when;
    LineReference line;                    // its own line
    std::optional<LineReference> forMiss;  // the miss it stands for
};

// One learner's lines of a per-problem log, in the order their tests
// started, whatever order the log holds them in (lines of tests begun in
// the same second in the order the log holds them); and why the log could not be read, if it could
// not. A missing log has none and no error; anything but a regular file, and a log openLog will not
// use (a link another account may have planted), is refused unread.
struct LearnerLog {
    std::vector<LoggedAnswer> answers;
    std::string error;
};
LearnerLog readLearnerLog(const std::filesystem::path& path, std::string_view learner);

}  // namespace mixdrill
