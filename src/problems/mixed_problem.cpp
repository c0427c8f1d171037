#include "problems/mixed_problem.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <span>

#include "problems/fraction.h"
#include "problems/reply_reader.h"

namespace mixdrill {
namespace {

// Writes texts and numbers one after another into a fixed buffer. Whatever
// would not fit is cut off, and the buffer always holds a terminated text.
class TextCursor {
public:
    explicit TextCursor(std::span<char> buffer) : buffer_(buffer) { buffer_.front() = '\0'; }

    void put(std::string_view text) {
        const std::size_t count = std::min(text.size(), buffer_.size() - 1 - used_);
        text.copy(buffer_.data() + used_, count);
        used_ += count;
        buffer_[used_] = '\0';
    }

    void put(std::int32_t number) {
        std::array<char, 12> digits{};  // "-2147483648"
        const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number);
        put(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
    }

private:
    std::span<char> buffer_;
    std::size_t used_ = 0;
};

// n/d (d positive) as the learner sees it: "n/d" when it is a proper
// fraction, "w" when it is whole, "w r/d" otherwise. A negative value carries
// its sign on the whole part when there is one, else on the numerator.
void writeMixed(TextCursor& text, Fraction fraction) {
    const auto [numerator, denominator] = fraction;
    const std::int32_t whole = numerator / denominator;
    const std::int32_t remainder = numerator % denominator;
    if (whole == 0) {
        text.put(numerator);
        text.put("/");
        text.put(denominator);
    } else if (remainder == 0) {
        text.put(whole);
    } else {
        text.put(whole);
        text.put(" ");
        text.put(std::abs(remainder));
        text.put("/");
        text.put(denominator);
    }
}

}  // namespace

MixedProblem::MixedProblem(DrawSource& source, DrawRange firstNumerator, DrawRange secondNumerator,
                           DrawRange firstDenominator, DrawRange secondDenominator)
    : firstNumeratorRange_(firstNumerator),
      firstDenominatorRange_(firstDenominator),
      secondNumeratorRange_(secondNumerator),
      secondDenominatorRange_(secondDenominator),
      source_(source) {
    generate();
}

std::int32_t MixedProblem::drawFrom(DrawRange range) {
    return range.low + source_.draw() % (range.high - range.low + 1);
}

void MixedProblem::generate() {
    first_.numerator = drawFrom(firstNumeratorRange_);
    first_.denominator = drawFrom(firstDenominatorRange_);
    second_.numerator = drawFrom(secondNumeratorRange_);
    second_.denominator = drawFrom(secondDenominatorRange_);
    operator_ = source_.draw() % 2 == 1 ? '+' : '-';

    reduceFraction(first_.numerator, first_.denominator);
    reduceFraction(second_.numerator, second_.denominator);
    writeProblemText();

    // Each term is brought to the common denominator on its own; both
    // divisions are exact.
    answer_.denominator = commonMultiple(first_.denominator, second_.denominator);
    const std::int32_t firstTerm = first_.numerator * answer_.denominator / first_.denominator;
    const std::int32_t secondTerm = second_.numerator * answer_.denominator / second_.denominator;
    answer_.numerator = operator_ == '+' ? firstTerm + secondTerm : firstTerm - secondTerm;
    reduceFraction(answer_.numerator, answer_.denominator);
    writeAnswerText();
}

void MixedProblem::writeProblemText() {
    TextCursor text(problemText_);
    writeMixed(text, first_);
    text.put("  ");
    text.put(std::string_view(&operator_, 1));
    text.put("  ");
    writeMixed(text, second_);
    text.put(" =   ");
}

void MixedProblem::writeAnswerText() {
    TextCursor text(answerText_);
    writeMixed(text, answer_);
}

bool MixedProblem::checkReply(std::string_view line) const {
    const auto reply = readReply(line);
    if (!reply || reply->denominator == 0) {
        return false;
    }
    // Read numbers may lie anywhere in the 32-bit range; in 64 bits their
    // products and sums cannot overflow.
    const std::int64_t whole = reply->whole;
    const std::int64_t numerator = reply->numerator;
    const std::int64_t denominator = reply->denominator;
    // The sign of the whole part governs the fraction part too: -3 2/15 is
    // -(3 + 2/15).
    const std::int64_t sign = whole < 0 ? -1 : 1;
    return whole * denominator + sign * numerator == answer_.numerator &&
           denominator == answer_.denominator && answer_.numerator / answer_.denominator == whole;
}

}  // namespace mixdrill
