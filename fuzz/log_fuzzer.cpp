// Feeds arbitrary bytes as a records log through the reading path that
// mixdrill-progress uses (a record at a time where it can, a line at a time
// where it must) and, as a reference, through the parser one line at a time.
// Both must find the same records, the same broken ones and the same first
// broken line; every output form must then run cleanly. Nothing may crash or
// trip a sanitizer.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "progress/learner_summary.h"
#include "progress/log_lines.h"
#include "progress/log_records.h"
#include "progress/progress_output.h"
#include "records/record_parser.h"

namespace {

struct Outcome {
    std::vector<std::string> records;
    std::int64_t broken = 0;
    std::int64_t firstBroken = 0;
};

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
    const std::string_view log(reinterpret_cast<const char*>(data), size);
    const int fd = memfd_create("log", 0);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) ||
        lseek(fd, 0, SEEK_SET) != 0) {
        std::abort();
    }
    mixdrill::LogLines lines(fd);
    mixdrill::RecordParser parser;
    mixdrill::LearnerSummary summary;
    std::vector<mixdrill::TestRecord> records;
    Outcome read;
    mixdrill::readRecords(lines, parser, [&](const mixdrill::TestRecord& record) {
        summary.add(record);
        records.push_back(record);
        read.records.push_back(describe(record));
    });
    close(fd);
    read.broken = parser.brokenCount();
    read.firstBroken = parser.firstBrokenLine();

    const Outcome reference = lineByLine(log);
    if (read.records != reference.records || read.broken != reference.broken ||
        read.firstBroken != reference.firstBroken) {
        std::abort();
    }

    std::ostringstream out;
    for (bool utf8 : {true, false}) {
        mixdrill::writeSummaryTable(out, summary, utf8);
        if (!records.empty()) {
            mixdrill::writeLearnerTests(out, records.front().name, records, utf8);
        }
    }
    return 0;
}
