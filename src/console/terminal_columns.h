#pragma once

#include <cstddef>

namespace mixdrill {

// The width of the terminal that the descriptor writes to; 0 when it writes
// elsewhere, or the terminal does not say.
std::size_t terminalColumns(int descriptor);

}  // namespace mixdrill
