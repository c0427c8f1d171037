#pragma once

// Whole dialogues answered as they go: standard input whose next line is
// asked of a function given everything shown so far, and the problem a
// prompt shows.

#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "problems/form_mistake.h"
#include "problems/fraction.h"
#include "problems/problem.h"

namespace mixdrill::testing {

// Standard input whose next line is asked of `reply` when the dialogue
// reads it, given everything the dialogue has written so far.
class ReplyingInput final : public std::streambuf {
public:
    using Reply = std::function<std::optional<std::string>(const std::string& shown)>;
    ReplyingInput(const std::ostringstream& shown, Reply reply)
        : shown_(shown), reply_(std::move(reply)) {}

protected:
    int_type underflow() override {
        const auto line = reply_(shown_.str());
        if (!line) {
            return traits_type::eof();
        }
        line_ = *line + '\n';
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_.front());
    }

private:
    const std::ostringstream& shown_;
    Reply reply_;
    std::string line_;
};

// "3", "5/9" or "1 1/5" as shown.
inline Fraction operandShown(const std::string& text) {
    const std::size_t space = text.find(' ');
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return {std::stoi(text), 1};
    }
    const int whole = space == std::string::npos ? 0 : std::stoi(text.substr(0, space));
    const std::size_t top = space == std::string::npos ? 0 : space + 1;
    const int bottom = std::stoi(text.substr(slash + 1));
    return {whole * bottom + std::stoi(text.substr(top, slash - top)), bottom};
}

// A problem's prompt, " 3.   1 1/5  -  5/9 =   ": its number, operands and
// sign; none for another line.
struct Prompt {
    int number = 0;
    Fraction first;
    char sign = '+';
    Fraction second;
};
inline std::optional<Prompt> promptIn(const std::string& line) {
    const std::size_t dot = line.find(".   ");
    const std::size_t equals = line.rfind(" =   ");
    const std::size_t sign =
        line.find("  +  ") != std::string::npos ? line.find("  +  ") : line.find("  -  ");
    if (dot == std::string::npos || equals == std::string::npos || sign == std::string::npos ||
        !line.ends_with(" =   ")) {
        return std::nullopt;
    }
    const std::string first = line.substr(dot + 4, sign - dot - 4);
    const std::string second = line.substr(sign + 5, equals - sign - 5);
    return Prompt{std::stoi(line.substr(0, dot)), operandShown(first), line[sign + 2],
                  operandShown(second)};
}

// Takes the smaller fraction part from the larger instead of borrowing:
// 3 1/4 - 1 3/4 as 2 1/2.
inline std::string withoutBorrowing(const Problem& problem) {
    const MixedParts first = mixedParts(problem.first);
    const MixedParts second = mixedParts(problem.second);
    const Fraction gap = exactResult(second.fraction, '-', first.fraction);
    return mixedNumberText(exactResult({first.whole - second.whole, 1}, '+', gap));
}

}  // namespace mixdrill::testing
