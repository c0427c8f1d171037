#pragma once

#include <cstdint>

namespace mixdrill {

// 64 random bits from the operating system, to tell one test in the
// per-problem log from every other: two drills that a name starts in the
// same second share nothing else that is theirs alone. Never drawn from the
// problems' generator, whose draws a seed must reproduce.
std::uint64_t newTestIdentity();

}  // namespace mixdrill
