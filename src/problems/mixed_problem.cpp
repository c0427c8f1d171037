/*
 * Draws or accepts two operands and an operator, works out the exact answer with both texts, and
 * judges replies against it. Both generate and set end in complete, so the texts and the answer
 * always belong to the current operands. The free functions below the class work from the operands
 * alone and sort a problem by the skills it exercises, comparing fractions by cross-multiplying
 * rather than dividing.
 */
#include "problems/mixed_problem.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <span>
#include <utility>

#include "problems/form_mistake.h"
#include "problems/fraction.h"
#include "problems/reply_reader.h"

namespace mixdrill {
namespace {

// Writes texts and numbers one after another into a fixed buffer. Whatever
// would not fit is cut off, and the buffer always holds a terminated text.
class TextCursor {
public:
    // The buffer must hold at least one char, for the terminator.
    explicit TextCursor(std::span<char> buffer) : buffer_(buffer) { buffer_.front() = '\0'; }

    void put(std::string_view text) {
        // One place is kept for the terminator, so used_ stays at most size - 1 and this
        // subtraction cannot wrap.
        const std::size_t count = std::min(text.size(), buffer_.size() - 1 - used_);
        text.copy(buffer_.data() + used_, count);
        used_ += count;
        buffer_[used_] = '\0';
    }

private:
    std::span<char> buffer_;
    std::size_t used_ = 0;
};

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

MixedProblem::MixedProblem(DrawSource& source, const ProblemSettings& settings)
    : firstNumeratorRange_{settings.low, settings.high},
      firstDenominatorRange_{settings.low, settings.high},
      secondNumeratorRange_{settings.low, settings.high},
      secondDenominatorRange_{settings.low, settings.high},
      operations_(settings.operations),
      noNegative_(settings.noNegative),
      source_(source) {
    generate();
}

std::int32_t MixedProblem::drawFrom(DrawRange range) {
    // Both bounds can come up: for 1 to 10 a draw of 23 gives 1 + 23 % 10 = 4. The draw must not
    // be negative, or the remainder could fall below low.
    return range.low + source_.draw() % (range.high - range.low + 1);
}

void MixedProblem::generate() {
    // The order of these draws is part of what a seed replays; changing it changes every problem
    // that follows from the seed.
    first_.numerator = drawFrom(firstNumeratorRange_);
    first_.denominator = drawFrom(firstDenominatorRange_);
    second_.numerator = drawFrom(secondNumeratorRange_);
    second_.denominator = drawFrom(secondDenominatorRange_);
    // Drawn even when the operation is fixed, so that the same seed gives the same operands
    // whatever operations are allowed, apart from a swap.
    operator_ = source_.draw() % 2 == 1 ? '+' : '-';
    if (operations_ != Operations::kBoth) {
        operator_ = operations_ == Operations::kAddOnly ? '+' : '-';
    }

    reduceFraction(first_.numerator, first_.denominator);
    reduceFraction(second_.numerator, second_.denominator);
    // Both denominators are positive, so cross-multiplying keeps the order.
    if (noNegative_ && operator_ == '-' &&
        std::int64_t{first_.numerator} * second_.denominator <
            std::int64_t{second_.numerator} * first_.denominator) {
        // 1/2 - 3/4 becomes 3/4 - 1/2. Equal operands stay put, and their result is zero.
        std::swap(first_, second_);
    }
    complete();
}

void MixedProblem::set(Fraction first, char sign, Fraction second) {
    first_ = first;
    second_ = second;
    operator_ = sign;
    complete();
}

void MixedProblem::complete() {
    writeProblemText();

    // Each term is brought to the common denominator on its own; both
    // divisions are exact.
    answer_.denominator = commonMultiple(first_.denominator, second_.denominator);
    // Multiplying comes first, since the numerator alone need not divide evenly. For 3/4 + 5/6 the
    // common denominator is 12, the terms are 9 and 10, and the answer is 19/12.
    const std::int32_t firstTerm = first_.numerator * answer_.denominator / first_.denominator;
    const std::int32_t secondTerm = second_.numerator * answer_.denominator / second_.denominator;
    answer_.numerator = operator_ == '+' ? firstTerm + secondTerm : firstTerm - secondTerm;
    reduceFraction(answer_.numerator, answer_.denominator);
    writeAnswerText();
}

void MixedProblem::writeProblemText() {
    TextCursor text(problemText_);
    text.put(mixedNumberText(first_));
    text.put("  ");
    // The operator is a single char with no terminator after it, so its length is given.
    text.put(std::string_view(&operator_, 1));
    text.put("  ");
    text.put(mixedNumberText(second_));
}

void MixedProblem::writeAnswerText() {
    TextCursor text(answerText_);
    text.put(mixedNumberText(answer_));
}

bool MixedProblem::checkReply(std::string_view line) const {
    const auto reply = readReply(line);
    return reply && isAnswer(*reply);
}

bool MixedProblem::isAnswer(const MixedReply& reply) const {
    // A zero denominator states no value, so it is refused before one is worked out.
    if (reply.denominator == 0) {
        return false;
    }
    const StatedValue value = statedValue(reply);
    // The value is compared part by part and not reduced first. The whole part is checked as well:
    // for the answer 7/3 it must be 2, so a reply with whole part 0 fails even when its value is
    // right.
    return value.numerator == answer_.numerator && value.denominator == answer_.denominator &&
           answer_.numerator / answer_.denominator == reply.whole;
}

SkillSet skillsOf(const MixedProblem& problem) {
    return skillsOf(problem.first(), problem.operatorSign(), problem.second());
}

namespace {

// Whether a sum's fraction parts make a whole or more: 3/4 + 1/2 carries.
bool carries(Fraction first, char sign, Fraction second) {
    const Fraction firstPart = fractionPart(first);
    const Fraction secondPart = fractionPart(second);
    // For 3/4 + 1/2 this is 3 * 2 + 1 * 4 = 10 against 4 * 2 = 8, so it carries. Parts that make
    // exactly one whole, as 1/2 + 1/2, carry too.
    return sign == '+' && std::int64_t{firstPart.numerator} * secondPart.denominator +
                                  std::int64_t{secondPart.numerator} * firstPart.denominator >=
                              std::int64_t{firstPart.denominator} * secondPart.denominator;
}

}  // namespace

SkillSet skillsOf(Fraction first, char sign, Fraction second) {
    SkillSet skills;
    const bool wholeOperand = isWhole(first) || isWhole(second);
    // A whole number in lowest terms has denominator 1, which would otherwise pass for an unlike
    // denominator.
    if (!wholeOperand) {
        // Comparing denominators directly relies on operands in lowest terms: 2/4 and 1/2 would
        // look unlike.
        skills.add(first.denominator == second.denominator ? Skill::kLikeDenominators
                                                           : Skill::kUnlikeDenominators);
    }
    // Asks for a borrow that can be made, not just one that is needed: 1/4 - 3/4 has no whole to
    // borrow from and gets only the negative result.
    if (canShowBorrow(first, sign, second)) {
        skills.add(Skill::kBorrowing);
    }
    if (carries(first, sign, second)) {
        skills.add(Skill::kCarrying);
    }
    const Fraction answer = exactResult(first, sign, second);
    if (answer.numerator < 0) {
        skills.add(Skill::kNegativeResult);
    }
    if (wholeOperand) {
        skills.add(Skill::kWholeNumberOperand);
    }
    // Skills add up: 3/4 + 1/4 has like denominators, carrying and a whole-number result.
    if (isWhole(answer)) {
        skills.add(Skill::kWholeNumberResult);
    }
    return skills;
}

bool needsRegrouping(const MixedProblem& problem) {
    return needsRegrouping(problem.first(), problem.operatorSign(), problem.second());
}

bool needsRegrouping(Fraction first, char sign, Fraction second) {
    const Fraction firstPart = fractionPart(first);
    const Fraction secondPart = fractionPart(second);
    // For 3 1/4 - 1 3/4 this is 1 * 4 < 3 * 4, so a whole is needed. Equal fraction parts need
    // none, and a whole first number has part 0, below any fraction part.
    return sign == '-' && std::int64_t{firstPart.numerator} * secondPart.denominator <
                              std::int64_t{secondPart.numerator} * firstPart.denominator;
}

bool canShowBorrow(const MixedProblem& problem) {
    return canShowBorrow(problem.first(), problem.operatorSign(), problem.second());
}

bool canShowBorrow(Fraction first, char sign, Fraction second) {
    // The whole part must be strictly larger: 2 1/4 - 2 3/4 goes below zero instead. With operands
    // above zero, a problem that passes therefore has a positive result.
    return needsRegrouping(first, sign, second) &&
           mixedParts(first).whole > mixedParts(second).whole;
}

}  // namespace mixdrill
