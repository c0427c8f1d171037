#pragma once

#include <bit>
#include <cstdint>

namespace mixdrill {

// A fast, well-spread mix of 64 bits (splitmix64's finaliser), for the keys
// of the history's tables.
constexpr std::uint64_t scrambled(std::uint64_t value) {
    value = (value ^ (value >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27U)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31U);
}

// Folds one more value into a fingerprint, order mattering. The mix is a
// bijection, so for a given fingerprint distinct values stay distinct.
constexpr std::uint64_t folded(std::uint64_t key, std::uint64_t value) {
    return scrambled(std::rotl(key, 5) ^ value);
}

}  // namespace mixdrill
