#include "progress/log_records.h"

namespace mixdrill {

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

LogOutcome readLog(int fd, const std::function<void(const TestRecord&)>& onRecord) {
    LogLines lines(fd);
    RecordParser parser;
    readRecords(lines, parser, onRecord);
    return {parser.linesRead(), parser.brokenCount(), parser.firstBrokenLine(), lines.error()};
}

}  // namespace mixdrill
