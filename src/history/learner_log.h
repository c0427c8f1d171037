#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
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
    // Its own line, and the miss's it stands for, if any: the tests' starts
    // are held by the LearnerLog.
    std::string_view testStart;
    std::int64_t place = 0;
    std::optional<std::uint64_t> testId;
    bool forMiss = false;
    std::string_view forMissTestStart;
    std::int64_t forMissPlace = 0;
    std::optional<std::uint64_t> forMissTestId;
};

// One learner's lines of a per-problem log, in the order their tests
// started, whatever order the log holds them in (lines of tests begun in
// the same second in the order the log holds them); and why the log could not be read, if it could
// not. A missing log has none and no error; anything but a regular file, and a log openLog will not
// use (a link another account may have planted), is refused unread.
struct LearnerLog {
    std::vector<LoggedAnswer> answers;
    std::string error;
    // The first line of the log a newer version wrote (see isNewerFormat),
    // whoever's it is; 0 for none.
    std::int64_t firstNewerLine = 0;
    std::unordered_set<std::string> testStarts;  // what the answers' starts view
};
LearnerLog readLearnerLog(const std::filesystem::path& path, std::string_view learner);

}  // namespace mixdrill
