#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace mixdrill {

// What a summary needs of one per-problem log line (see problem_log.h): views
// into the reader's own buffer, valid until its next read.
struct AnswerView {
    std::string_view learner;
    std::string_view testStart;
    std::string_view problem;
    std::string_view verdict;
    std::string_view mistake;
    std::vector<std::string_view> skills;
    bool review = false;
};

// Reads per-problem log lines fast, for logs of any size: a JSON reader made
// for speed, taking only the fields a summary needs.
class AnswerReader {
public:
    // The bytes that must be readable past the end of each line given.
    static constexpr std::size_t kPadding = 64;

    AnswerReader();
    ~AnswerReader();
    AnswerReader(const AnswerReader&) = delete;
    AnswerReader& operator=(const AnswerReader&) = delete;

    // The line's answer, or null for a line that is not one. `readable` is
    // how many bytes from line.data() may be read: at least line.size() +
    // kPadding.
    const AnswerView* read(std::string_view line, std::size_t readable);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
    AnswerView view_;
};

}  // namespace mixdrill
