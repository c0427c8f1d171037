// Feeds arbitrary bytes to checkReply as a typed line, for several stored
// answers. Wherever every number in the line fits in 32 bits, the judgement
// must match the one got by reading the line with sscanf in the three forms
// "%d/%d", " %d %d/%d" and " %d", in that order. Where a number does not
// fit, the judgement must match exact arithmetic on the numbers as typed: a
// reply whose numbers are too large is never right unless its value, form
// and all, truly is the answer. For any line at all, nothing may crash or
// trip a sanitizer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "problems/draw_source.h"
#include "problems/problem_generator.h"

namespace {

using mixdrill::DrawRange;
using mixdrill::Problem;

// Replays the five draws of one problem.
class FixedDraws final : public mixdrill::DrawSource {
public:
    explicit FixedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}
    int draw() override { return draws_.at(next_++ % draws_.size()); }

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

struct StoredAnswer {
    FixedDraws draws;
    Problem problem;

    // n1/d1 op n2/d2, each part 1 to 10.
    StoredAnswer(int n1, int d1, int n2, int d2, char sign)
        : draws({n1 - 1, d1 - 1, n2 - 1, d2 - 1, sign == '+' ? 1 : 0}),
          problem(mixdrill::ProblemGenerator(draws, DrawRange{1, 10}, DrawRange{1, 10},
                                             DrawRange{1, 10}, DrawRange{1, 10})
                      .next()) {}
};

std::vector<StoredAnswer*> storedAnswers() {
    static StoredAnswer threeHalves(1, 1, 1, 2, '+');       // 3/2
    static StoredAnswer two(1, 1, 1, 1, '+');               // 2/1
    static StoredAnswer minusFortySeven(1, 5, 10, 3, '-');  // -47/15
    static StoredAnswer minusQuarter(1, 2, 3, 4, '-');      // -1/4
    static StoredAnswer zero(3, 4, 6, 8, '-');              // 0/1
    static StoredAnswer half(1, 1, 1, 2, '-');              // 1/2
    static StoredAnswer minusTwo(1, 1, 3, 1, '-');          // -2/1
    static StoredAnswer minusNine(1, 1, 10, 1, '-');        // -9/1
    return {&threeHalves, &two,  &minusFortySeven, &minusQuarter,
            &zero,        &half, &minusTwo,        &minusNine};
}

// True when every run of digits in the text, with the sign right before it,
// is a value within the 32-bit range, so that sscanf reads each exactly.
bool numbersFit(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        const bool negative = i > 0 && text[i - 1] == '-';
        std::int64_t magnitude = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            magnitude = magnitude * 10 + (text[i] - '0');
            if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
                return false;
            }
        }
        if (!negative && magnitude > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
    }
    return true;
}

// The judgement of a reply read as whole part, numerator and denominator,
// in a type wide enough for their products.
template <typename Wide>
bool judgeParts(Wide whole, Wide numerator, Wide denominator, mixdrill::Fraction answer) {
    if (denominator == 0) {
        return false;
    }
    const Wide sign = whole < 0 ? -1 : 1;
    return whole * denominator + sign * numerator == answer.numerator &&
           denominator == answer.denominator && answer.numerator / answer.denominator == whole;
}

// The judgement, with the line read by the C library. sscanf is the
// reference here, so its silence on overflow is why numbersFit comes first.
// NOLINTBEGIN(cert-err34-c)
bool judgeWithSscanf(const std::string& line, mixdrill::Fraction answer) {
    int whole = 0;
    int numerator = 0;
    int denominator = 1;
    if (std::sscanf(line.c_str(), "%d/%d", &numerator, &denominator) == 2) {
        whole = 0;
    } else if (std::sscanf(line.c_str(), " %d %d/%d", &whole, &numerator, &denominator) == 3) {
    } else if (std::sscanf(line.c_str(), " %d", &whole) == 1) {
        numerator = 0;
        denominator = 1;
    } else {
        return false;
    }
    return judgeParts<std::int64_t>(whole, numerator, denominator, answer);
}
// NOLINTEND(cert-err34-c)

// The reference for lines with numbers too large for sscanf: the same three
// forms read with exact values. A value past kHuge is held at kHuge (with its
// sign), far beyond any answer; products of two such values still fit.
using Exact = __int128;
constexpr Exact kHuge = Exact{1} << 40;

class ExactCursor {
public:
    explicit ExactCursor(std::string_view text) : text_(text) {}

    bool number(Exact& value) {
        while (pos_ < text_.size() &&
               std::string_view(" \t\n\v\f\r").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        const bool negative = pos_ < text_.size() && text_[pos_] == '-';
        if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) {
            ++pos_;
        }
        const std::size_t first = pos_;
        Exact magnitude = 0;
        for (; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; ++pos_) {
            magnitude = std::min(magnitude * 10 + (text_[pos_] - '0'), kHuge);
        }
        value = negative ? -magnitude : magnitude;
        return pos_ > first;
    }
    bool slash() { return pos_ < text_.size() && text_[pos_++] == '/'; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

bool judgeExactly(std::string_view line, mixdrill::Fraction answer) {
    Exact whole = 0;
    Exact numerator = 0;
    Exact denominator = 1;
    ExactCursor fraction(line);
    ExactCursor mixed(line);
    ExactCursor single(line);
    if (fraction.number(numerator) && fraction.slash() && fraction.number(denominator)) {
        whole = 0;
    } else if (mixed.number(whole) && mixed.number(numerator) && mixed.slash() &&
               mixed.number(denominator)) {
    } else if (single.number(whole)) {
        numerator = 0;
        denominator = 1;
    } else {
        return false;
    }
    return judgeParts<Exact>(whole, numerator, denominator, answer);
}

}  // namespace

// The entry point is named by libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(  // NOLINT(readability-identifier-naming)
    const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    // sscanf sees the line only up to its first NUL byte.
    const std::string cString = line.substr(0, line.find('\0'));
    const bool comparable = numbersFit(cString);
    for (const StoredAnswer* stored : storedAnswers()) {
        const bool judged = checkReply(stored->problem, line);
        const bool expected = comparable ? judgeWithSscanf(cString, answerOf(stored->problem))
                                         : judgeExactly(cString, answerOf(stored->problem));
        if (judged != expected) {
            std::fprintf(stderr, "judgement differs from the reference for answer %s\n",
                         answerText(stored->problem).c_str());
            std::abort();
        }
    }
    return 0;
}
