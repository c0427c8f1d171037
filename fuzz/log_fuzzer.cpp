// Feeds arbitrary bytes as a records log through the reading path that
// mixdrill-progress uses (a record at a time where it can, a line at a time
// where it must) and, as a reference, through the parser one line at a time.
// Both must find the same records, the same broken ones and the same first
// broken line, and every output (the summary table, one learner's tests)
// must come out the same from either. Nothing may crash or trip a sanitizer.
//
// A per-problem log goes through the summariser's reader and through
// review's queue for each of its first two learners: every problem the queue
// gives back must be one the learner missed in that test, on a line of its
// own, and no more of them than the learner's misses. Since what review
// does depends on the order of whole lines, far apart in bytes, an input
// that begins with the byte 0x03 is written out as lines: each four bytes
// after it make one valid line, of any format, of a few learners, tests,
// places and problems, standing for a miss or not (see linesOf).
//
// Lines near the reader's limit are far longer than a fuzzer's inputs, so
// an input that begins with the byte 0x01 has every 0x02 in it, with the
// byte after it, widened: 0x02 b stands for (limit - 128 + b) bytes of 'x',
// a line just below, at or just past the limit.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "history/log_reader.h"
#include "progress/csv_output.h"
#include "progress/learner_summary.h"
#include "progress/text_report.h"
#include "quiz/review_planner.h"
#include "records/learner_name.h"
#include "records/log_lines.h"
#include "records/problem_log.h"
#include "records/record_parser.h"

namespace {

struct Outcome {
    std::vector<std::string> records;
    std::vector<mixdrill::TestRecord> parsed;
    std::int64_t broken = 0;
    std::int64_t firstBroken = 0;
};

constexpr char kWidenMarker = '\x01';
constexpr char kWideRun = '\x02';
constexpr int kMostWideRuns = 3;
constexpr char kLinesMarker = '\x03';

std::string widened(std::string_view input) {
    if (!input.starts_with(kWidenMarker)) {
        return std::string(input);
    }
    std::string log;
    int runs = 0;
    for (std::size_t i = 1; i < input.size(); ++i) {
        if (input[i] == kWideRun && i + 1 < input.size() && runs < kMostWideRuns) {
            ++runs;
            const auto extra = static_cast<unsigned char>(input[++i]);
            log.append(mixdrill::LogLines::kMaxLine - 128 + extra, 'x');
        } else {
            log += input[i];
        }
    }
    return log;
}

// Four bytes as one line of a per-problem log, written by the drill's own
// writer:
//   0  bits 0-1 the format (1 to 4, or 5 as byte 2 says), 2-3 the verdict (right, wrong, right
//      value in the wrong form, not a number), 4 whether it stands for a
//      miss (format 3 on), 5 which of two spellings of one learner, 6 a
//      second learner
//   1  bits 0-1 the test's start (one of three seconds), 2-3 its identity,
//      4-7 the place (1 to 16)
//   2  bits 0-3 the problem, one of 16; 4 format 5 in place of 4; 5-6 the
//      mistakes named (none, one, one of value and one of form, one of form)
//   3  the miss it stands for: bits 0-1 its test's start, 2-3 its identity
//      (3: none), 4-7 its place
std::string linesOf(std::string_view input) {
    static constexpr std::array<const char*, 3> kStarts = {
        "2026-12-14T14:00:00+00:00", "2026-12-14T14:00:01+00:00", "2026-12-15T09:00:00+01:00"};
    static constexpr std::array<mixdrill::Verdict, 4> kVerdicts = {
        mixdrill::Verdict::kRight, mixdrill::Verdict::kWrong,
        mixdrill::Verdict::kRightValueWrongForm, mixdrill::Verdict::kNotANumber};
    const auto bits = [](unsigned char byte, unsigned from, unsigned count) {
        return (byte >> from) & ((1U << count) - 1);
    };
    std::string log;
    for (std::size_t at = 1; at + 4 <= input.size(); at += 4) {
        const auto kind = static_cast<unsigned char>(input[at]);
        const auto test = static_cast<unsigned char>(input[at + 1]);
        const auto problem = static_cast<unsigned char>(input[at + 2]);
        const auto miss = static_cast<unsigned char>(input[at + 3]);
        mixdrill::ProblemEntry entry;
        entry.format = static_cast<int>(bits(kind, 0, 2)) + 1;
        entry.format += entry.format == 4 && bits(problem, 4, 1) != 0 ? 1 : 0;
        entry.verdict = kVerdicts.at(bits(kind, 2, 2));
        entry.learner = bits(kind, 6, 1) != 0 ? "Ben" : bits(kind, 5, 1) != 0 ? " ADA" : "Ada";
        entry.testStart = kStarts.at(bits(test, 0, 2) % kStarts.size());
        if (entry.format >= 4) {
            entry.testId = bits(test, 2, 2);
        }
        if (entry.format >= 2) {
            entry.place = bits(test, 4, 4) + 1;
        }
        entry.number = static_cast<int>(bits(test, 4, 4)) + 1;
        entry.first = {2 * static_cast<std::int32_t>(bits(problem, 0, 2)) + 1, 2};
        entry.sign = bits(problem, 2, 1) != 0 ? '-' : '+';
        entry.second = {1, static_cast<std::int32_t>(bits(problem, 3, 1)) + 3};
        entry.problem = "p";
        entry.answer = "a";
        entry.reply = "r";
        static const std::array<mixdrill::MistakeList, 4> kMistakes = {
            mixdrill::MistakeList{},
            {mixdrill::Mistake::kWrongSign},
            {mixdrill::Mistake::kWrongSign, mixdrill::Mistake::kNotLowestTerms},
            {mixdrill::Mistake::kImproperFraction}};
        entry.mistakes = kMistakes.at(bits(problem, 5, 2));
        if (entry.format >= 3 && bits(kind, 4, 1) != 0) {
            entry.review = true;
            entry.forMiss =
                mixdrill::LineReference{kStarts.at(bits(miss, 0, 2) % kStarts.size()),
                                        static_cast<std::int64_t>(bits(miss, 4, 4)) + 1,
                                        entry.format >= 4 && bits(miss, 2, 2) != 3
                                            ? std::optional<std::uint64_t>(bits(miss, 2, 2))
                                            : std::nullopt};
        }
        std::string line = mixdrill::formatProblemEntry(entry);
        if (entry.format == 1) {
            line.erase(0, line.find(',') + 1).insert(0, "{");  // version 1 had no "format"
        }
        log += line;
    }
    return log;
}

// Everything mixdrill-progress would print from these records.
std::string outputs(const std::vector<mixdrill::TestRecord>& records) {
    mixdrill::LearnerSummary summary;
    for (const auto& record : records) {
        summary.add(record);
    }
    std::ostringstream out;
    for (bool utf8 : {true, false}) {
        // The whole table, and one narrowed as far as it goes.
        mixdrill::writeSummaryTable(out, mixdrill::classReportOf(summary), utf8, utf8 ? 0 : 20);
        if (!records.empty()) {
            mixdrill::writeLearnerTests(out, records.front().name, records, utf8);
        }
    }
    return out.str();
}

std::string describe(const mixdrill::TestRecord& record) {
    std::ostringstream text;
    mixdrill::writeCsvRow(text, record);
    return text.str();
}

// The reference: the log split into lines here, each handed to addLine.
Outcome lineByLine(std::string_view log) {
    mixdrill::RecordParser parser;
    Outcome outcome;
    while (!log.empty()) {
        const std::size_t end = std::min(log.find('\n'), log.size());
        const bool unended = end == log.size();
        std::string_view line = log.substr(0, end);
        log.remove_prefix(std::min(end + 1, log.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // A last line with no line ending is still being written, unless it
        // completes a record.
        if (unended && !parser.awaitsLastLine()) {
            parser.finishBeforeUnendedLine();
            break;
        }
        const bool overlong = line.size() > mixdrill::LogLines::kMaxLine;
        if (const auto* record = parser.addLine(overlong ? std::string_view() : line, overlong)) {
            outcome.records.push_back(describe(*record));
            outcome.parsed.push_back(*record);
        }
    }
    parser.finish();
    outcome.broken = parser.brokenCount();
    outcome.firstBroken = parser.firstBrokenLine();
    return outcome;
}

// A learner's misses as the log holds them: the numbers and the test.
using Miss = std::tuple<std::int32_t, std::int32_t, char, std::int32_t, std::int32_t, std::string>;

struct Misses {
    std::string name;  // as first met
    std::set<Miss> problems;
    std::size_t count = 0;
};

Miss missOf(mixdrill::Fraction first, char sign, mixdrill::Fraction second,
            std::string_view testStart) {
    return {first.numerator,  first.denominator,  sign,
            second.numerator, second.denominator, std::string(testStart)};
}

// Review's queue of each of the log's first few learners, held against the
// misses the log holds, and their levels against the answers that counted.
void checkReview(int fd, const std::vector<Misses>& learners) {
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    for (const Misses& learner : learners) {
        const mixdrill::ReviewQueue queue = mixdrill::problemsToReview(path, learner.name);
        if (!queue.error.empty() || queue.problems.size() > learner.count) {
            std::abort();
        }
        // A level is "not started" exactly while no answer has counted.
        for (const mixdrill::SkillLevel& level : queue.mastery.levels()) {
            if ((level.level == mixdrill::Level::kNotStarted) != (level.answers == 0) ||
                level.answers < 0) {
                std::abort();
            }
        }
        std::set<std::tuple<std::string, std::int64_t, std::optional<std::uint64_t>>> lines;
        for (const mixdrill::MissedProblem& miss : queue.problems) {
            const auto& [testStart, place, testId] = miss.line;
            if (!lines.emplace(testStart, place, testId).second ||
                learner.problems.count(missOf(miss.first, miss.sign, miss.second, testStart)) ==
                    0) {
                std::abort();
            }
        }
    }
}

// Reads a per-problem log to its end, and then review's queues from it.
void readProblemLog(int fd, mixdrill::LogReader& reader) {
    constexpr std::size_t kLearnersChecked = 2;
    std::vector<Misses> learners;
    while (const mixdrill::ProblemLine* answer = reader.nextAnswer()) {
        if (answer->verdict == mixdrill::Verdict::kRight || !mixdrill::isAnswer(answer->verdict)) {
            continue;
        }
        const std::string key = mixdrill::learnerKey(answer->learner);
        auto learner = std::find_if(learners.begin(), learners.end(), [&](const Misses& known) {
            return mixdrill::learnerKey(known.name) == key;
        });
        if (learner == learners.end()) {
            if (learners.size() == kLearnersChecked) {
                continue;
            }
            learner = learners.insert(learners.end(), {std::string(answer->learner), {}, 0});
        }
        learner->problems.insert(
            missOf(answer->first, answer->sign, answer->second, answer->testStart));
        ++learner->count;
    }
    checkReview(fd, learners);
}

}  // namespace

// The entry point is named by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string log = input.starts_with(kLinesMarker) ? linesOf(input) : widened(input);
    // One memory file for every run, emptied each time.
    static const int fd = memfd_create("log", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, log.data(), log.size(), 0) != static_cast<ssize_t>(log.size()) ||
        lseek(fd, 0, SEEK_SET) != 0) {
        std::abort();
    }
    mixdrill::LogReader reader(fd);
    if (reader.kind() == mixdrill::LogKind::kProblems) {
        readProblemLog(fd, reader);
        return 0;
    }
    Outcome read;
    while (const mixdrill::TestRecord* record = reader.nextRecord()) {
        read.records.push_back(describe(*record));
        read.parsed.push_back(*record);
    }
    read.broken = reader.outcome().brokenCount;
    read.firstBroken = reader.outcome().firstBrokenLine;

    const Outcome reference = lineByLine(log);
    if (read.records != reference.records || read.broken != reference.broken ||
        read.firstBroken != reference.firstBroken ||
        outputs(read.parsed) != outputs(reference.parsed)) {
        std::abort();
    }
    return 0;
}
