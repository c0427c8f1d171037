#include "progress/log_records.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "progress/log_split.h"

namespace mixdrill {
namespace {

// Below this size a log is read in one go: a second thread would not pay.
constexpr std::int64_t kSplitAbove = std::int64_t{16} << 20;
constexpr unsigned kMostParts = 8;

LogOutcome readStretch(LogLines& lines, const std::function<void(const TestRecord&)>& onRecord) {
    RecordParser parser;
    readRecords(lines, parser, onRecord);
    return {parser.linesRead(), parser.brokenCount(), parser.firstBrokenLine(), lines.error()};
}

// How many stretches to cut a log file into: one unless it is a large
// regular file, read from its start, and there is more than one core.
int partsFor(int fd, std::int64_t& size) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= kSplitAbove ||
        lseek(fd, 0, SEEK_CUR) != 0) {
        return 1;
    }
    size = status.st_size;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, kMostParts));
}

}  // namespace

void readRecords(LogLines& lines, RecordParser& parser,
                 const std::function<void(const TestRecord&)>& onRecord) {
    while (true) {
        std::size_t consumed = 0;
        if (const TestRecord* record = parser.addWholeRecord(lines.buffered(), consumed)) {
            lines.consume(consumed);
            onRecord(*record);
            continue;
        }
        const auto line = lines.next();
        if (!line) {
            break;
        }
        if (const TestRecord* record = parser.addLine(line->text, line->overlong)) {
            onRecord(*record);
        }
    }
    parser.finish();
}

void LogOutcome::append(const LogOutcome& later) {
    if (firstBrokenLine == 0 && later.firstBrokenLine != 0) {
        firstBrokenLine = lines + later.firstBrokenLine;
    }
    lines += later.lines;
    brokenCount += later.brokenCount;
    error = error != 0 ? error : later.error;
}

LogOutcome readLog(int fd, const std::function<void(const TestRecord&)>& onRecord) {
    LogLines lines(fd);
    return readStretch(lines, onRecord);
}

LogOutcome summariseLog(int fd, LearnerSummary& summary) {
    std::int64_t size = 0;
    const int parts = partsFor(fd, size);
    if (parts == 1) {
        return readLog(fd, [&](const TestRecord& record) { summary.add(record); });
    }
    const std::vector<std::int64_t> bounds = splitLog(fd, size, parts);

    const std::size_t stretches = bounds.size() - 1;
    std::vector<LearnerSummary> summaries(stretches);
    std::vector<LogOutcome> outcomes(stretches);
    {
        std::vector<std::jthread> readers;
        for (std::size_t i = 0; i < stretches; ++i) {
            readers.emplace_back([&, i] {
                LogLines lines(fd, bounds[i], bounds[i + 1]);
                outcomes[i] =
                    readStretch(lines, [&](const TestRecord& record) { summaries[i].add(record); });
            });
        }
    }
    LogOutcome outcome;
    for (std::size_t i = 0; i < stretches; ++i) {
        summary.append(summaries[i]);
        outcome.append(outcomes[i]);
    }
    return outcome;
}

}  // namespace mixdrill
