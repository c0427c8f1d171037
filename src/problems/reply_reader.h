#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mixdrill {

// A typed reply read as a mixed number: whole part, numerator, denominator.
// A plain whole number reads as whole/0/1, a plain fraction as 0/n/d.
struct MixedReply {
    std::int32_t whole = 0;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;

    friend bool operator==(const MixedReply&, const MixedReply&) = default;
};

// Reads a typed line in the first of three forms that fits, each tried from
// the start of the line, and ignores whatever follows the last number a form
// needs:
//   "n/d"   a number, a slash directly after its last digit, a number;
//   "w n/d" two numbers, then a slash directly after the second, a number;
//   "w"     one number.
// A number is optional white space, an optional sign and one or more decimal
// digits. A number beyond the 32-bit range saturates at its nearest limit.
// Yields nothing when no form fits. The denominator is not checked here.
std::optional<MixedReply> readReply(std::string_view line);

}  // namespace mixdrill
