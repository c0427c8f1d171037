#pragma once

#include <cstdint>
#include <ostream>

#include "config/drill_options.h"
#include "console/messages.h"

namespace mixdrill {

// --worksheet N --practice: a worksheet drawn by the practice planner toward
// the weak skills of --learner NAME, or of every learner --class LIST names
// taken together, from their first answers in --log (a file, or every
// per-problem log of a folder, read as mixdrill-progress reads them). Gives
// the exit status: 1 when the class list or a log could not be read.
int writePracticeWorksheet(std::ostream& out, const DrillOptions& options, std::uint32_t seed,
                           Messages& messages);

}  // namespace mixdrill
