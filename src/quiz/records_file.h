#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "quiz/test_result.h"

namespace mixdrill {

// Appends one ten-line record per test to the records log. The record is
// written in three groups, at the points where the screen report reaches
// them; a group is written only while the file is open and has not failed.
// Nothing is ever said about a file that cannot be opened or fails: the
// record is lost, and the dialogue goes on unchanged.
//
// The file is only ever appended to. The whole record waits in one buffer
// and reaches the file in a single append when it is closed, so drills that
// share a folder never interleave their records.
class RecordsFile {
public:
    explicit RecordsFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~RecordsFile() { close(); }
    RecordsFile(const RecordsFile&) = delete;
    RecordsFile& operator=(const RecordsFile&) = delete;

    // Opens the file for appending and writes the test's header, times (as
    // time texts) and description.
    void openWithHeader(const TestResult& result, const std::string& endText,
                        const std::string& startText);
    // The right count, grade and letter.
    void writeResults(const TestResult& result);
    // The timed performance score; then the file is closed.
    void writeRatingAndClose(const TestResult& result);

private:
    bool writable() const;
    void close();

    // Holds a whole record (at most about 700 bytes with a 255-character name).
    static constexpr std::size_t kBufferSize = 4096;

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::array<char, kBufferSize> buffer_{};
};

}  // namespace mixdrill
