#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems/fraction.h"

namespace mixdrill {

// The per-problem log: one JSON object a line (JSON Lines), appended for
// every answered problem, so that a teacher can see which kinds of problem
// a learner gets wrong and the drill can bring missed problems back.
//
//   {"learner":"Ada","test_start":"2026-12-14T14:00:00+00:00","number":4,
//    "first":{"numerator":7,"denominator":10},"sign":"+",
//    "second":{"numerator":5,"denominator":4},"problem":"7/10  +  1 1/4",
//    "answer":"1 19/20","reply":"40/21","verdict":"wrong",
//    "mistake":"parts added or subtracted separately","seconds":12,
//    "skills":["unlike denominators"],"review":false}
//
// "reply" is the line as typed; a reply that is not valid UTF-8 is written
// with U+FFFD in place of each bad byte, and its exact bytes are kept in
// "reply_hex" too. "mistake" is "" when none was recognised. "review" marks
// a missed problem asked again.
struct ProblemEntry {
    std::string learner;
    std::string testStart;  // ISO 8601 with the UTC offset
    int number = 0;
    Fraction first;
    char sign = '+';
    Fraction second;
    std::string problem;  // as shown, without its " =   "
    std::string answer;
    std::string reply;
    std::string verdict;
    std::string mistake;
    double seconds = 0;
    std::vector<std::string> skills;
    bool review = false;

    friend bool operator==(const ProblemEntry&, const ProblemEntry&) = default;
};

// The names of the fields that readers of the log look for.
namespace problem_log {
constexpr const char* kLearner = "learner";
constexpr const char* kTestStart = "test_start";
constexpr const char* kProblem = "problem";
constexpr const char* kVerdict = "verdict";
constexpr const char* kMistake = "mistake";
constexpr const char* kSkills = "skills";
constexpr const char* kReview = "review";
}  // namespace problem_log

// The entry's line, newline included.
std::string formatProblemEntry(const ProblemEntry& entry);

// Reads one line back; nothing for a line that is not an entry.
std::optional<ProblemEntry> parseProblemEntry(std::string_view line);

// A problem the learner missed and has not since answered right twice.
struct MissedProblem {
    Fraction first;
    char sign = '+';
    Fraction second;

    friend bool operator==(const MissedProblem&, const MissedProblem&) = default;
};

// The problems `learner` still has to master, by the log at `path`, oldest
// miss first. A missing or unreadable log has none.
std::vector<MissedProblem> problemsToReview(const std::filesystem::path& path,
                                            std::string_view learner);

}  // namespace mixdrill
