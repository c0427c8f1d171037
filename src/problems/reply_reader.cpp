#include "problems/reply_reader.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace mixdrill {
namespace {

// White space as the C locale has it, whatever the current locale says.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks a line left to right; every read either succeeds and moves on, or
// fails, and a failed form is abandoned as a whole.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool literal(char expected) {
        if (pos_ < text_.size() && text_[pos_] == expected) {
            ++pos_;
            return true;
        }
        return false;
    }

    // A slash directly after the last number, then the number below it.
    std::optional<std::int32_t> denominator() { return literal('/') ? number() : std::nullopt; }

    std::optional<std::int32_t> number() {
        skipBlanks();
        const bool negative = pos_ < text_.size() && text_[pos_] == '-';
        if (!literal('-')) {
            literal('+');
        }
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) {
            return std::nullopt;
        }
        // Past the 32-bit range the magnitude is held at a cap that is already
        // out of range, so any number of digits is read without overflow.
        constexpr std::int64_t cap = std::int64_t{1} << 32;
        std::int64_t magnitude = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            magnitude = std::min(magnitude * 10 + (text_[pos_] - '0'), cap);
            ++pos_;
        }
        return saturate(negative ? -magnitude : magnitude);
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) {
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
};

std::optional<MixedReply> readFraction(std::string_view line) {
    Cursor cursor(line);
    const auto numerator = cursor.number();
    const auto denominator = numerator ? cursor.denominator() : std::nullopt;
    if (!denominator) {
        return std::nullopt;
    }
    return MixedReply{0, *numerator, *denominator};
}

std::optional<MixedReply> readMixed(std::string_view line) {
    Cursor cursor(line);
    const auto whole = cursor.number();
    const auto numerator = whole ? cursor.number() : std::nullopt;
    const auto denominator = numerator ? cursor.denominator() : std::nullopt;
    if (!denominator) {
        return std::nullopt;
    }
    return MixedReply{*whole, *numerator, *denominator};
}

std::optional<MixedReply> readWhole(std::string_view line) {
    Cursor cursor(line);
    const auto whole = cursor.number();
    if (!whole) {
        return std::nullopt;
    }
    return MixedReply{*whole, 0, 1};
}

}  // namespace

std::optional<MixedReply> readReply(std::string_view line) {
    if (auto reply = readFraction(line)) {
        return reply;
    }
    if (auto reply = readMixed(line)) {
        return reply;
    }
    return readWhole(line);
}

}  // namespace mixdrill
