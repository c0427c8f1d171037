#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "progress/html_report.h"
#include "progress/learner_summary.h"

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

// Writes the summary as a web page to `page`: to a new file in the folder of
// the file it replaces (a symbolic link's target: the link stays), renamed
// into place once whole, so that a failed run leaves any file there as it
// was. A device or a pipe there (/dev/null, a terminal, a shell's process
// substitution) is written to instead, and stays. Yields 0, or the errno of
// what failed.
int writePageFile(const std::string& page, const LearnerSummary& summary, const PageDates& dates);

}  // namespace mixdrill
