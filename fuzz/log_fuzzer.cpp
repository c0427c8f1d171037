// Feeds arbitrary bytes as a records log through the record parser, the
// per-learner summary and every output form. Nothing may crash or trip a
// sanitizer, and a record is only ever taken whole.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "progress/learner_summary.h"
#include "progress/log_lines.h"
#include "progress/progress_output.h"
#include "progress/record_parser.h"

// The entry point is named by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    std::string_view log(reinterpret_cast<const char*>(data), size);
    mixdrill::RecordParser parser;
    mixdrill::LearnerSummary summary;
    std::vector<mixdrill::TestRecord> records;
    std::ostringstream out;
    std::int64_t lines = 0;
    while (!log.empty()) {
        const std::size_t end = std::min(log.find('\n'), log.size());
        std::string_view line = log.substr(0, end);
        log.remove_prefix(std::min(end + 1, log.size()));
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++lines;
        if (const auto* record = parser.addLine(line, line.size() > mixdrill::LogLines::kMaxLine)) {
            summary.add(*record);
            records.push_back(*record);
            mixdrill::writeCsvRow(out, *record);
        }
    }
    parser.finish();
    if (static_cast<std::int64_t>(records.size()) * 10 > lines) {
        std::abort();
    }
    for (bool utf8 : {true, false}) {
        mixdrill::writeSummaryTable(out, summary, utf8);
        if (!records.empty()) {
            mixdrill::writeLearnerTests(out, records.front().name, records, utf8);
        }
    }
    return 0;
}
