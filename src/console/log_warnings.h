#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/messages.h"

namespace mixdrill {

// The warnings a reading of the logs gives about one log, worded here from
// what the reading counted, in the reader's language; both programs that
// read logs (the summary and the practice worksheet) say them alike.

// Whether a log holds answers (a per-problem log) or tests (a records log):
// what its counts count.
enum class LogHolds { kTests, kAnswers };

// What was left out of a log that was read.
struct LeftOutOfLog {
    LogHolds holds = LogHolds::kTests;
    std::int64_t broken = 0;  // broken records or lines
    std::int64_t firstBrokenLine = 0;
    std::int64_t duplicates = 0;  // tests or answers read before
};

// "FILE: skipped 2 broken lines, the first at line 7; dropped 3 duplicate
// answers"; nothing when nothing was left out.
void sayLeftOut(Messages& messages, std::string_view path, const LeftOutOfLog& leftOut);

// "FILE: set aside 2 tests dated after DATE, more than a day past this
// summary's clock".
void saySetAside(Messages& messages, std::string_view path, LogHolds holds, std::int64_t count,
                 std::string_view after);

// "FOLDER: no logs in this folder (...)".
void sayNoLogsInFolder(Messages& messages, std::string_view folder);

// "FILE: a folder, not read": a name like a log's that is no log; `what` is
// the English of what it is (marked for the catalogue where it is named).
void sayNotALog(Messages& messages, std::string_view path, std::string_view what);

// "FILE: lines written by a newer version of mixdrill, the first at line 7;
// reading what this version knows".
void sayNewerVersion(Messages& messages, std::string_view path, std::int64_t firstLine);

// "FILE: no longer a regular file; not read".
void sayReplaced(Messages& messages, std::string_view path);

// "FILE: owned by OWNER, not by LOGIN as its name says".
void sayForeignOwner(Messages& messages, std::string_view path, std::string_view owner,
                     std::string_view login);

}  // namespace mixdrill
