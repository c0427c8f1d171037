/*
 * Reads a typed line as a mixed number by trying a fraction, then a mixed number, then a whole
 * number, each with a new cursor from the start of the line. readReply and readingOf both go
 * through readFirstForm, so they take the same number from a line. readingOf also uses where the
 * cursor stopped and whether it met an inner sign to say why the rest was left. decimalOf stands
 * apart: it accepts a line only when the decimal and the blanks around it use all of it.
 */
#include "problems/reply_reader.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "console/ascii.h"

namespace mixdrill {
namespace {

// Walks a line left to right; every read either succeeds and moves on, or
// fails, and a failed form is abandoned as a whole.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    std::size_t position() const { return pos_; }
    // Whether a number after the first had a sign of its own.
    bool innerSign() const { return innerSign_; }

    bool literal(char expected) {
        if (pos_ < text_.size() && text_[pos_] == expected) {
            ++pos_;
            return true;
        }
        return false;
    }

    // A slash directly after the last number, then the number below it.
    std::optional<std::int32_t> denominator() { return literal('/') ? number() : std::nullopt; }

    // Blanks may come before the sign but not between sign and digits, so "- 3" fails. A failed
    // call may already have moved past blanks and a sign, so the cursor must then be dropped, as
    // the read functions below do.
    std::optional<std::int32_t> number() {
        skipBlanks();
        // Looked at before literal() moves past the sign, since afterwards it could not be told
        // from a plus.
        const bool negative = pos_ < text_.size() && text_[pos_] == '-';
        const bool sign = literal('-') || literal('+');
        // Tested before the count goes up, so the minus of "-1 1/2" is not an inner sign, while
        // the one of "1 -1/2" is.
        innerSign_ = innerSign_ || (sign && numbersRead_ > 0);
        ++numbersRead_;
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) {
            return std::nullopt;
        }
        // Past the 32-bit range the magnitude is held at a cap that is already
        // out of range, so any number of digits is read without overflow.
        constexpr std::int64_t cap = std::int64_t{1} << 32;
        std::int64_t magnitude = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            // Once at the cap, another digit gives at most ten times 2^32 plus 9, which fits 64
            // bits and is cut back to the cap.
            magnitude = std::min(magnitude * 10 + (text_[pos_] - '0'), cap);
            ++pos_;
        }
        // The sign goes on before the limits are applied, so -2147483648 is kept exactly while
        // 2147483648 becomes 2147483647.
        return saturate(negative ? -magnitude : magnitude);
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isWhiteSpace(text_[pos_])) {
            ++pos_;
        }
    }

    static std::int32_t saturate(std::int64_t value) {
        using Limits = std::numeric_limits<std::int32_t>;
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int numbersRead_ = 0;
    bool innerSign_ = false;
};

// A reply as read, with how far the reading went.
struct Read {
    MixedReply reply;
    std::size_t end = 0;
    bool innerSign = false;
};

Read readOf(const Cursor& cursor, MixedReply reply) {
    return {reply, cursor.position(), cursor.innerSign()};
}

// Fails on "1 1/2", where a blank and not a slash follows the first number. With the whole part 0,
// a minus stays on the numerator: "-3/4" is {0, -3, 4}.
std::optional<Read> readFraction(std::string_view line) {
    Cursor cursor(line);
    const auto numerator = cursor.number();
    const auto denominator = numerator ? cursor.denominator() : std::nullopt;
    if (!denominator) {
        return std::nullopt;
    }
    return readOf(cursor, {0, *numerator, *denominator});
}

std::optional<Read> readMixed(std::string_view line) {
    Cursor cursor(line);
    const auto whole = cursor.number();
    const auto numerator = whole ? cursor.number() : std::nullopt;
    const auto denominator = numerator ? cursor.denominator() : std::nullopt;
    if (!denominator) {
        return std::nullopt;
    }
    return readOf(cursor, {*whole, *numerator, *denominator});
}

std::optional<Read> readWhole(std::string_view line) {
    Cursor cursor(line);
    const auto whole = cursor.number();
    if (!whole) {
        return std::nullopt;
    }
    return readOf(cursor, {*whole, 0, 1});
}

// The whole number must come last: it fits the start of every line the other two fit, and would
// read "3/4" as 3.
std::optional<Read> readFirstForm(std::string_view line) {
    if (auto read = readFraction(line)) {
        return read;
    }
    if (auto read = readMixed(line)) {
        return read;
    }
    return readWhole(line);
}

// Why the reader stopped at `rest`, which holds more than blanks.
CutShort cutAt(std::string_view rest) {
    // `rest` begins right after the last digit read, so "1.5" leaves ".5". A point with no digit
    // straight after it, as in "1.", is not taken for a decimal.
    const bool digitNext = rest.size() > 1 && isDigit(rest[1]);
    if (digitNext && rest.front() == '.') {
        return CutShort::kDecimalPoint;
    }
    if (digitNext && rest.front() == ',') {
        return CutShort::kDecimalComma;
    }
    // Looks through all of `rest`, and before the sign test, so "1 - 1 /2" counts as a blank
    // before a slash. Starting at 1 keeps rest[at - 1] in range.
    for (std::size_t at = 1; at < rest.size(); ++at) {
        if (rest[at] == '/' && isWhiteSpace(rest[at - 1])) {
            return CutShort::kSpaceBeforeSlash;
        }
    }
    // A `rest` of blanks alone would give npos and an index out of range, so readingOf calls this
    // only when restIsBlank is false.
    const std::size_t next = rest.find_first_not_of(" \t\n\v\f\r");
    if (rest[next] == '-' || rest[next] == '+') {
        return CutShort::kInnerSign;
    }
    return CutShort::kTextAfter;
}

}  // namespace

std::optional<MixedReply> readReply(std::string_view line) {
    const auto read = readFirstForm(line);
    return read ? std::optional<MixedReply>(read->reply) : std::nullopt;
}

std::optional<ReplyReading> readingOf(std::string_view line) {
    const auto read = readFirstForm(line);
    if (!read) {
        return std::nullopt;
    }
    std::string_view used = line.substr(0, read->end);
    while (!used.empty() && isWhiteSpace(used.front())) {
        used.remove_prefix(1);
    }
    const std::string_view rest = line.substr(read->end);
    const bool restIsBlank =
        std::all_of(rest.begin(), rest.end(), [](char c) { return isWhiteSpace(c); });
    // Comes before the look at `rest`, because a line with an inner sign may be read to its end:
    // "3/-4" leaves nothing over and would otherwise count as read whole.
    if (read->innerSign) {
        return ReplyReading{CutShort::kInnerSign, used, read->reply};
    }
    return ReplyReading{restIsBlank ? CutShort::kNone : cutAt(rest), used, read->reply};
}

Fraction statedValue(const MixedReply& reply) {
    // For -3 2/15 the sign is -1, giving -3 * 15 - 2 = -47 over 15. When the whole part is 0 the
    // sign is 1 and the numerator keeps its own.
    const std::int64_t sign = reply.whole < 0 ? -1 : 1;
    return {std::int64_t{reply.whole} * reply.denominator + sign * reply.numerator,
            reply.denominator};
}

std::optional<Fraction> decimalOf(std::string_view line) {
    constexpr std::size_t kMostDigits = 9;  // on either side: well within 64 bits
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && isWhiteSpace(line[at])) {
            ++at;
        }
    };
    const auto digits = [&](std::int64_t& value) {
        const std::size_t start = at;
        // Reads one digit beyond the most allowed, so that a count of ten tells the caller the
        // number is too long while the value still fits.
        while (at < line.size() && isDigit(line[at]) && at - start < kMostDigits + 1) {
            value = value * 10 + (line[at] - '0');
            ++at;
        }
        return at - start;
    };
    skipBlanks();
    const bool negative = at < line.size() && line[at] == '-';
    at += at < line.size() && (line[at] == '-' || line[at] == '+') ? 1 : 0;
    std::int64_t whole = 0;
    const std::size_t wholeDigits = digits(whole);
    if (wholeDigits == 0 || wholeDigits > kMostDigits || at >= line.size() ||
        (line[at] != '.' && line[at] != ',')) {
        return std::nullopt;
    }
    ++at;
    // Holds all the digits after the point as one number; their count keeps the leading zeros.
    // "1.05" gives 5 with two decimals, so the scale is 100 and the result 105/100.
    std::int64_t tenths = 0;
    const std::size_t decimals = digits(tenths);
    skipBlanks();
    if (decimals == 0 || decimals > kMostDigits || at != line.size()) {
        return std::nullopt;
    }
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const std::int64_t magnitude = whole * scale + tenths;
    // The sign is put on the finished magnitude, so "-0.5" is -5/10 although its whole part is 0.
    return Fraction{negative ? -magnitude : magnitude, scale};
}

}  // namespace mixdrill
