#pragma once

#include <cstdint>
#include <vector>

namespace mixdrill {

// Cuts a log file of `size` bytes into at most `parts` stretches that can be
// read each on its own, with the same records and the same broken ones as a
// reading of the whole: every cut falls just before a separator line, where
// a reader starts afresh anyway. Yields the boundaries, from 0 to size; just
// those two when no cut is found.
std::vector<std::int64_t> splitLog(int fd, std::int64_t size, int parts);

}  // namespace mixdrill
