// Feeds arbitrary bytes as a records log through the reading path that
// mixdrill-progress uses (a record at a time where it can, a line at a time
// where it must) and, as a reference, through the parser one line at a time.
// Both must find the same records, the same broken ones and the same first
// broken line, and every output (the summary table, one learner's tests)
// must come out the same from either. Nothing may crash or trip a sanitizer.
//
// Lines near the reader's limit are far longer than a fuzzer's inputs, so
// an input that begins with the byte 0x01 has every 0x02 in it, with the
// byte after it, widened: 0x02 b stands for (limit - 128 + b) bytes of 'x',
// a line just below, at or just past the limit.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "progress/csv_output.h"
#include "progress/learner_summary.h"
#include "progress/log_records.h"
#include "progress/progress_output.h"
#include "records/log_lines.h"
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

// Everything mixdrill-progress would print from these records.
std::string outputs(const std::vector<mixdrill::TestRecord>& records) {
    mixdrill::LearnerSummary summary;
    for (const auto& record : records) {
        summary.add(record);
    }
    std::ostringstream out;
    for (bool utf8 : {true, false}) {
        // The whole table, and one narrowed as far as it goes.
        mixdrill::writeSummaryTable(out, summary, utf8, utf8 ? 0 : 20);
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
        std::string_view line = log.substr(0, end);
        log.remove_prefix(std::min(end + 1, log.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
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

}  // namespace

// The entry point is named by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const std::string log = widened(std::string_view(reinterpret_cast<const char*>(data), size));
    // One memory file for every run, emptied each time.
    static const int fd = memfd_create("log", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, log.data(), log.size(), 0) != static_cast<ssize_t>(log.size()) ||
        lseek(fd, 0, SEEK_SET) != 0) {
        std::abort();
    }
    mixdrill::LogReader reader(fd);
    if (reader.kind() == mixdrill::LogKind::kProblems) {
        // A per-problem log has no records to compare: its reader must only
        // hold up, under the sanitizers, whatever the lines are.
        while (reader.nextAnswer() != nullptr) {
        }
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
