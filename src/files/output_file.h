#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace mixdrill {

// How writing an output file went.
enum class OutputFailure {
    kNone,
    kError,          // `error` says what failed
    kNoReader,       // a pipe there that nothing reads
    kUntrustedLink,  // a symbolic link that another account could have planted
    kForeignFile,    // a device or a pipe not to write to there (`why` says why)
    kReplaced,       // a device or a pipe there, replaced while it was opened
    kForeignFolder,  // the file's folder is another account's (`why` says why)
};
struct OutputOutcome {
    OutputFailure failure = OutputFailure::kNone;
    int error = 0;         // an errno, for kError
    const char* why = "";  // for kForeignFile and kForeignFolder
};

// Writes what `write` puts on the stream it is given.
using OutputWriter = std::function<void(std::ostream&)>;

// Writes an output file (a page) at `path`: to a new hidden file in the
// folder of the file it replaces (a symbolic link's target: the link
// stays), renamed into place once whole, so that a failed run leaves any
// file there as it was and no hidden file behind. A device or a pipe there
// (/dev/null, a terminal, a shell's process substitution) is written to
// instead, and stays; a pipe that nothing reads is not waited on. A
// symbolic link that trustInFolder() refuses, on the way to the target, is
// not followed, and nothing is written; nor is anything written into a
// folder that trustToPlaceIn() refuses.
OutputOutcome writeOutputFile(const std::string& path, const OutputWriter& write);

}  // namespace mixdrill
