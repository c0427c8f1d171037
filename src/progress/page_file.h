#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mixdrill {

// What tells two names of one file apart from two files.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file at `path`, through any symbolic links; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string& path);
// The file open on `fd`.
std::optional<FileIdentity> identityOf(int fd);

// True when writing the page to `page` would replace one of `logs` (names
// of files, "-" for standard input): the same file, or the same path once
// symbolic links are followed, whether the log exists or not.
bool wouldReplaceLog(const std::string& page, const std::vector<std::string>& logs);

// How writing the page went.
enum class PageFailure {
    kNone,
    kError,          // `error` says what failed
    kNoReader,       // a pipe there that nothing reads
    kUntrustedLink,  // a symbolic link that another account could have planted
    kForeignFile,    // a device or a pipe of another account's, in a sticky folder
    kReplaced,       // a device or a pipe there, replaced while it was opened
};
struct PageOutcome {
    PageFailure failure = PageFailure::kNone;
    int error = 0;  // an errno, for kError
};

// Writes the page that `writePage` writes to `page`: to a new file in the folder of
// the file it replaces (a symbolic link's target: the link stays), renamed
// into place once whole, so that a failed run leaves any file there as it
// was. A device or a pipe there (/dev/null, a terminal, a shell's process
// substitution) is written to instead, and stays; a pipe that nothing reads
// is not waited on. A symbolic link that trustInFolder() refuses, on the way
// to the target, is not followed, and nothing is written.
using PageWriter = std::function<void(std::ostream&)>;
PageOutcome writePageFile(const std::string& page, const PageWriter& writePage);

}  // namespace mixdrill
