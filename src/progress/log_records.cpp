/*
 * Reads a log from a file descriptor and hands each record or answer to a callback as soon as it
 * is complete. The first visible byte picks the format: a brace means per-problem entries, one to
 * a line, and anything else means test records. Broken input does not stop the reading; it is
 * counted, and the outcome carries the first broken line and any read error.
 */
#include "progress/log_records.h"

namespace mixdrill {

void readRecords(LogLines& lines, RecordParser& parser,
                 const std::function<void(const TestRecord&)>& onRecord) {
    while (true) {
        std::size_t consumed = 0;
        // Tries to take a whole record straight from the buffer; when that fails, the loop feeds
        // the parser a single line and tries again.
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

namespace {

static_assert(LogLines::kPadding >= ProblemLogReader::kPadding);

LogOutcome readEntries(LogLines& lines, const std::function<void(const ProblemLine&)>& onAnswer) {
    LogOutcome outcome{LogKind::kProblems};
    ProblemLogReader reader;
    while (const auto line = lines.next()) {
        ++outcome.lines;
        // An overlong line comes with empty text and would pass for a blank one, so it is excluded
        // here and counted as broken below.
        if (line->text.find_first_not_of(" \t") == std::string_view::npos && !line->overlong) {
            continue;
        }
        const ProblemLine* entry =
            line->overlong ? nullptr : reader.read(line->text, line->readable);
        if (entry == nullptr) {
            // The count is compared before it goes up, so only the first broken line sets the
            // number.
            outcome.firstBrokenLine =
                outcome.brokenCount++ == 0 ? outcome.lines : outcome.firstBrokenLine;
            continue;
        }
        if (onAnswer) {
            onAnswer(*entry);
        }
    }
    outcome.error = lines.error();
    return outcome;
}

}  // namespace

LogOutcome readLog(int fd, const LogHandlers& handlers) {
    LogLines lines(fd);
    if (lines.firstVisibleByte() == '{') {
        return readEntries(lines, handlers.onAnswer);
    }
    RecordParser parser;
    readRecords(lines, parser, [&](const TestRecord& record) {
        if (handlers.onRecord) {
            handlers.onRecord(record);
        }
    });
    return {LogKind::kRecords, parser.linesRead(), parser.brokenCount(), parser.firstBrokenLine(),
            lines.error()};
}

}  // namespace mixdrill
