#pragma once

#include <cstddef>

namespace mixdrill {

// A byte that goes on a UTF-8 sequence, after its first.
inline bool isUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// The length of the UTF-8 sequence that `lead` begins: 1 for ASCII, 2 to 4
// for a lead byte, 0 for a byte that begins none (a continuation, 0xC0,
// 0xC1, 0xF5 and above).
inline std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace mixdrill
