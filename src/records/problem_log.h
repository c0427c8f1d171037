#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "problems/fraction.h"
#include "problems/vocabulary.h"
#include "records/local_time.h"

namespace mixdrill {

// The per-problem log: one JSON object a line (JSON Lines), appended for
// every reply to a problem, so that a teacher can see which kinds of problem
// a learner gets wrong and the drill can bring missed problems back.
//
//   {"format":5,"learner":"Ada","test_start":"2026-12-14T14:00:00+00:00",
//    "test_id":"5be0c3a1f29d4e87","place":4,"number":4,
//    "first":{"numerator":7,"denominator":10},"sign":"+",
//    "second":{"numerator":5,"denominator":4},"problem":"7/10  +  1 1/4",
//    "answer":"1 19/20","reply":"12/14","verdict":"wrong",
//    "mistakes":["parts added or subtracted separately","not in lowest terms"],
//    "seconds":12,"skills":["unlike denominators","carrying"],"review":false,
//    "for_miss":null,"practice":false,"second_try":false}
//
// The fields, in this order:
//   format      integer: the format's version, 5; a line without it is of
//               version 1, which had no "place"; version 2 had no
//               "for_miss"; version 3 had no "test_id"; version 4 had
//               "mistake" (one string, "" for none) in place of "mistakes",
//               and no "practice" or "second_try"
//   learner     string: the name as typed (up to a NUL, as the screen shows
//               it); when the name is not valid UTF-8, U+FFFD stands for each
//               bad byte and "learner_hex" follows with its exact bytes in
//               lower-case hexadecimal
//   test_start  string: when the test began, ISO 8601 with the UTC offset
//   test_id     string: 16 lower-case hexadecimal digits, 64 random bits
//               drawn for the test, so that two tests never share one even
//               when the same name starts them in the same second
//   place       integer: the line's place in its test, from 1, never repeated
//               within a test (review tries and replies asked again count)
//   number      integer: the problem's number in the test, or for a problem
//               asked in review, the try (1 to 3)
//   first, second  objects {"numerator","denominator"}: the operands, each a
//               reduced fraction with a denominator from 1 to 99 and a whole
//               part of at most 99
//   sign        string: "+" or "-"
//   problem     string: the problem as shown, without its " =   "
//   answer      string: the right answer as shown
//   reply       string: the line as typed; "reply_hex" as for the name
//   verdict     string: "right", "right value wrong form", "wrong", "not a
//               number" or "cut short" (a reply the reader would stop short
//               of its end, asked again under --explain)
//   mistakes    array of strings: every mistake the reply shows, each once,
//               its mistakes of value first ("parts added or subtracted
//               separately", "whole parts only", "no common denominator",
//               "no regrouping", "wrong sign"), then how it breaks the form
//               asked for ("not in lowest terms", "improper fraction",
//               "whole number as a fraction"); [] for none. An older line's
//               "mistake" reads as a list of one, "" as none; older lines
//               left every wrong form of a right value unnamed
//   seconds     integer: from the problem shown to the reply
//   skills      array of strings: what the problem exercises
//   review      boolean: a problem like a missed one, asked after the test's
//               last problem
//   for_miss    object {"test_start","test_id","place"}, or null: the
//               missed problem this line's problem was drawn to stand for
//               (its line, by the test it began and its place there; a line
//               of version 1 is placed by counting its test's lines);
//               "test_id" is null for a miss on a line older than version 4,
//               which had none (in version 3 the object had no "test_id");
//               null for a problem of the test's own
//   practice    boolean: the problem was asked in a test planned by
//               --practice (its review too)
//   second_try  boolean: a second reply to the same problem, after a hint
// A line that breaks any of this is not an entry: readers pass it over.
// A line whose format is newer than this version's (6 or more) was written
// by a later drill: it is read for what this version knows, the fields of
// format 5 each as format 5 has it (a "for_miss" object may say more), and
// every field this version has no name for is passed over. It keeps its
// format as written, so that a program can say once that a newer version
// wrote it (see isNewerFormat).
//
// A line is one answer of one test: a line of version 4 is known by its
// learner, test_start, test_id and place; an older one by its learner,
// test_start and place (of version 1, by all it holds).

// Which line of the log: the test it belongs to, and its place there.
struct LineReference {
    std::string testStart;
    std::int64_t place = 0;
    std::optional<std::uint64_t> testId;  // none for a line before format 4

    friend bool operator==(const LineReference&, const LineReference&) = default;
};

struct ProblemEntry {
    static constexpr int kFormat = 5;

    int format = kFormat;
    std::string learner;
    std::string testStart;
    std::optional<std::uint64_t> testId;  // none in lines before format 4
    std::optional<std::int64_t> place;    // none in lines of format 1
    int number = 0;
    Fraction first;
    char sign = '+';
    Fraction second;
    std::string problem;
    std::string answer;
    std::string reply;
    Verdict verdict = Verdict::kWrong;
    MistakeList mistakes;  // of one at most in lines before format 5
    std::int64_t seconds = 0;
    SkillSet skills;
    bool review = false;
    std::optional<LineReference> forMiss;  // none in lines before format 3
    bool practice = false;                 // false in lines before format 5
    bool secondTry = false;                // false in lines before format 5

    friend bool operator==(const ProblemEntry&, const ProblemEntry&) = default;
};

// Whether a line of this format was written by a newer version, and read
// for what this version knows of it.
constexpr bool isNewerFormat(int format) {
    return format > ProblemEntry::kFormat;
}

// The entry's line, newline included.
std::string formatProblemEntry(const ProblemEntry& entry);

// A test's identity as the log writes it: 16 lower-case hexadecimal digits.
std::string testIdText(std::uint64_t id);

// One line of the log as read: the same fields as ProblemEntry, the texts as
// views into the reader's buffers, valid until its next read.
struct ProblemLine {
    int format = 1;
    std::string_view learner;  // the exact bytes
    std::string_view testStart;
    LocalTime started;  // testStart's local time
    std::optional<std::uint64_t> testId;
    // testKeyOf(learner, testStart, testId): a test's lines come together,
    // and the reader works it out once for them.
    std::uint64_t testKey = 0;
    std::optional<std::int64_t> place;  // as written
    // The place written, or for a line written without one, its count among
    // the lines of its learner and test read so far by this reader.
    std::int64_t placeInTest = 0;
    int number = 0;
    Fraction first;
    char sign = '+';
    Fraction second;
    std::string_view problem;
    std::string_view answer;
    std::string_view reply;  // the exact bytes
    Verdict verdict = Verdict::kWrong;
    // A wrong form that an older line left unnamed is named as it is today,
    // and formNamedOnReading says so: a line without a place is known by all
    // it holds as written.
    MistakeList mistakes;
    bool formNamedOnReading = false;
    std::int64_t seconds = 0;
    SkillSet skills;
    bool review = false;
    bool practice = false;
    bool secondTry = false;
    // Lines before format 3 asked a miss again with its own numbers: such a
    // line answers a miss with the same numbers.
    bool answersMissByNumbers = false;
    bool forMiss = false;  // whether these two say which miss it stands for
    std::string_view forMissTestStart;
    std::int64_t forMissPlace = 0;
    std::optional<std::uint64_t> forMissTestId;

    ProblemEntry entry() const;
};

// The one reader of the log, for the drill and the summariser alike: takes
// a line and gives its entry only when every field is as the format says.
class ProblemLogReader {
public:
    // The bytes that must be readable past the end of each line given.
    static constexpr std::size_t kPadding = 64;

    ProblemLogReader();
    ~ProblemLogReader();
    ProblemLogReader(const ProblemLogReader&) = delete;
    ProblemLogReader& operator=(const ProblemLogReader&) = delete;

    // The line's entry, or null for a line that is not one; an entry that
    // follows a fragment on the same line is found. `readable` is how
    // many bytes from line.data() may be read: at least line.size() +
    // kPadding.
    const ProblemLine* read(std::string_view line, std::size_t readable);

private:
    const ProblemLine* readEntry(std::string_view line, std::size_t readable);

    struct Parser;
    std::unique_ptr<Parser> parser_;
    // Lines written without a place, counted by learner and test.
    std::unordered_map<std::string, std::int64_t> placesCounted_;
};

// The fingerprint a line's testKey holds: of its test's learner, start and
// identity as written.
std::uint64_t testKeyOf(std::string_view learner, std::string_view testStart,
                        std::optional<std::uint64_t> testId);

// Reads one line that has no padding after it (it is copied); nothing for a
// line that is not an entry.
std::optional<ProblemEntry> parseProblemEntry(std::string_view line);

}  // namespace mixdrill
