/*
 * Streams one log, telling its kind by the first visible byte: an opening brace means answers,
 * anything else records. Both kinds draw on the same line buffer, and the counts behind outcome()
 * build up as the log is read, so they are complete only after a null.
 */
#include "history/log_reader.h"

#include <unistd.h>

namespace mixdrill {

// start_ is declared before lines_, so the position is noted before any reading moves it.
LogReader::LogReader(int fd) : start_(lseek(fd, 0, SEEK_CUR)), lines_(fd) {
    if (lines_.firstVisibleByte() == '{') {
        kind_ = LogKind::kProblems;
        answers_ = std::make_unique<ProblemLogReader>();
    }
}

LogReader::LogReader(int fd, std::int64_t offset, std::int64_t length)
    : start_(offset), lines_(fd, offset, length) {}

const TestRecord* LogReader::nextRecord() {
    while (true) {
        std::size_t consumed = 0;
        if (const TestRecord* record = parser_.addWholeRecord(lines_.buffered(), consumed)) {
            lines_.consume(consumed);
            return record;
        }
        const auto line = lines_.next();
        if (!line) {
            parser_.finish();
            return nullptr;
        }
        // A last line without its newline goes to the parser only if the parser awaits it;
        // otherwise the reading ends here.
        if (line->unended && !parser_.awaitsLastLine()) {
            parser_.finishBeforeUnendedLine();
            return nullptr;
        }
        if (const TestRecord* record = parser_.addLine(line->text, line->overlong)) {
            return record;
        }
    }
}

const ProblemLine* LogReader::nextAnswer() {
    while (answers_ != nullptr) {
        const auto line = lines_.next();
        if (!line) {
            break;
        }
        // Blank lines count too, so the line numbers reported match the file's.
        ++answerLines_;
        if (line->text.find_first_not_of(" \t") == std::string_view::npos && !line->overlong) {
            continue;
        }
        const ProblemLine* answer =
            line->overlong ? nullptr : answers_->read(line->text, line->readable);
        if (answer != nullptr) {
            if (isNewerFormat(answer->format) && firstNewerLine_ == 0) {
                firstNewerLine_ = answerLines_;
            }
            return answer;
        }
        if (line->unended) {
            break;  // still being written, or its writer was killed part way
        }
        // Only the first broken line finds the count at 0 and sets the number; later ones keep it.
        firstBrokenLine_ = brokenLines_++ == 0 ? answerLines_ : firstBrokenLine_;
    }
    return nullptr;
}

LogOutcome LogReader::outcome() const {
    if (kind_ == LogKind::kProblems) {
        return {kind_,          answerLines_,   brokenLines_, firstBrokenLine_,
                lines_.error(), firstNewerLine_};
    }
    return {kind_, parser_.linesRead(), parser_.brokenCount(), parser_.firstBrokenLine(),
            lines_.error()};
}

}  // namespace mixdrill
