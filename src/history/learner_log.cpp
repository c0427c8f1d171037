/*
 * Collects one learner's answers from a per-problem log in a single pass, in order of when they
 * were given. Each line goes from LogLines through ProblemLogReader to a check of the learner's
 * key, and those that match are copied into answers whose test starts view strings in a set the
 * result owns. A sort follows only when some answer came earlier than the one before it.
 */
#include "history/learner_log.h"

#include <algorithm>

#include "console/error_text.h"
#include "files/file_open.h"
#include "history/logged_answer.h"
#include "records/learner_name.h"
#include "records/log_lines.h"

namespace mixdrill {
namespace {

// The start as the log holds it: one copy a test.
class TestStarts {
public:
    explicit TestStarts(std::unordered_set<std::string>& starts) : starts_(starts) {}
    std::string_view held(std::string_view start) {
        if (start != last_) {
            // For a start seen before, emplace yields the string already held. Strings in an
            // unordered_set stay where they are through a rehash, so earlier views hold as the set
            // grows.
            last_ = *starts_.emplace(start).first;
        }
        return last_;
    }

private:
    std::unordered_set<std::string>& starts_;
    std::string_view last_;
};

LoggedAnswer loggedAnswerOf(const ProblemLine& line, std::uint32_t read, TestStarts& starts) {
    LoggedAnswer answer;
    answer.first = line.first;
    answer.sign = line.sign;
    answer.second = line.second;
    answer.verdict = line.verdict;
    answer.review = line.review;
    answer.secondTry = line.secondTry;
    answer.answersMissByNumbers = line.answersMissByNumbers;
    answer.firstAnswer = firstAnswerIn(line);
    answer.when = answerTimeOf(line, read);
    answer.testStart = starts.held(line.testStart);
    answer.place = line.placeInTest;
    answer.testId = line.testId;
    if (line.forMiss) {
        answer.forMiss = true;
        answer.forMissTestStart = starts.held(line.forMissTestStart);
        answer.forMissPlace = line.forMissPlace;
        answer.forMissTestId = line.forMissTestId;
    }
    return answer;
}

}  // namespace

LearnerLog readLearnerLog(const std::filesystem::path& path, std::string_view learner) {
    LearnerLog log;
    // By the same rules as the appends: never blocks on a FIFO, never reads
    // a device, and follows no link another account may have planted.
    const OpenedLog opened = openLog(path, LogAccess::kRead);
    if (opened.file.fd() < 0) {
        log.error = opened.why;
        return log;
    }
    const std::string key = learnerKey(learner);
    LogLines lines(opened.file.fd());
    ProblemLogReader reader;
    TestStarts starts(log.testStarts);
    bool inOrder = true;
    std::int64_t lineNumber = 0;
    while (const auto line = lines.next()) {
        ++lineNumber;
        const ProblemLine* entry =
            line->overlong ? nullptr : reader.read(line->text, line->readable);
        // Checked before the learner is, so that another learner's line counts too.
        if (entry != nullptr && isNewerFormat(entry->format) && log.firstNewerLine == 0) {
            log.firstNewerLine = lineNumber;
        }
        if (entry == nullptr || learnerKey(entry->learner) != key) {
            continue;
        }
        // The size is taken before the push, so the first answer gets 0 and the third 2; the cap
        // keeps the cast from wrapping.
        log.answers.push_back(loggedAnswerOf(
            *entry,
            static_cast<std::uint32_t>(std::min<std::size_t>(log.answers.size(), UINT32_MAX - 1)),
            starts));
        inOrder =
            inOrder && (log.answers.size() < 2 ||
                        !(log.answers.back().when < log.answers[log.answers.size() - 2].when));
    }
    // The answers read before the failure are kept, and still sorted.
    if (lines.error() != 0) {
        log.error = errorText(lines.error());
    }
    if (!inOrder) {
        // Stable, so answers whose times compare equal stay in the log's order.
        std::stable_sort(
            log.answers.begin(), log.answers.end(),
            [](const LoggedAnswer& a, const LoggedAnswer& b) { return a.when < b.when; });
    }
    return log;
}

}  // namespace mixdrill
