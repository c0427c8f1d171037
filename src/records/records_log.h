#pragma once

#include <filesystem>
#include <string_view>

namespace mixdrill {

// Appends one whole record to the records log, creating the file when it is
// missing, and tells whether the record is in it.
//
// The record reaches the file in a single append, under an exclusive lock
// on the file, so drills that share a folder never interleave their records.
// Nothing already in the log is ever changed, with one exception: when only
// part of the record could be written (a full disk, a file-size limit), that
// fragment is taken off again while the file still ends with it. Should a
// fragment stay all the same, the next record starts on a line of its own,
// so one lost record never costs another.
//
// A log that is not a regular file (a FIFO, a device, a folder) is never
// written and never waited on; a link to a regular file is followed.
// When it is not, `why` (if given) is set to the reason.
bool appendRecord(const std::filesystem::path& path, std::string_view record,
                  std::string* why = nullptr);

}  // namespace mixdrill
