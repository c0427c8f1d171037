/*
 * Writes one test's record through a C stream in three calls: header, results, then rating, which
 * also closes the stream. The calls share file_, null whenever nothing is open, and each checks it
 * before writing, so a failed open turns the rest into no-ops.
 */
#include "quiz/records_file.h"

#include "quiz/separator_line.h"

namespace mixdrill {

void RecordsFile::openWithHeader(const TestResult& result, const std::string& endText,
                                 const std::string& startText) {
    // A record still open is finished first; overwriting file_ would leak its stream.
    close();
    file_ = std::fopen(path_.c_str(), "a");
    if (file_ == nullptr) {
        return;
    }
    // Must precede any output on the stream. The buffer is a member, so it outlives the stream,
    // which the destructor closes.
    std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
    if (!writable()) {
        return;
    }
    std::fputs(kSeparatorLine, file_);
    std::fprintf(file_, "Test results for %s:\n", result.name.c_str());
    std::fprintf(file_, "Ending time:    %s", endText.c_str());
    std::fprintf(file_, "Starting time:  %s", startText.c_str());
    std::fprintf(file_, "Elapsed time:   %g seconds.\n", result.elapsed);
    std::fprintf(file_, "%d problems, add/subtract mixed numbers\n", result.problemCount);
    std::fputs("Problems are mixed numbers, lowest terms\n", file_);
    std::fputs("Operands = 1-10 / 1-10, reduced and displayed as mixed #s\n", file_);
}

void RecordsFile::writeResults(const TestResult& result) {
    if (writable()) {
        std::fprintf(file_, "Results: %d right out of %d, grade %d%% / %s\n", result.right,
                     result.problemCount, result.grade, result.letter);
    }
}

void RecordsFile::writeRatingAndClose(const TestResult& result) {
    if (writable()) {
        std::fprintf(file_, "Time/performance rating: %d\n", result.score);
    }
    // Outside the check, so a stream that has failed is closed too.
    close();
}

bool RecordsFile::writable() const {
    return file_ != nullptr && std::ferror(file_) == 0;
}

void RecordsFile::close() {
    if (file_ != nullptr) {
        // A record lost in this last write goes unnoticed, like any other
        // failure of the log.
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace mixdrill
