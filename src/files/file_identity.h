#pragma once

#include <sys/types.h>

#include <optional>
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

// True when writing to `output` would write into one of `inputs` (names of
// files, "-" for standard input): the same file by device and inode, or the
// same path once symbolic links are followed, whether the file exists yet
// or not. Every program asks this of each file it writes before it writes a
// byte.
bool wouldWriteOver(const std::string& output, const std::vector<std::string>& inputs);

// True when the logs `a` and `b`, reached as openLog reaches a log (no
// link another account may have planted followed), would be one file: the
// same file by device and inode, or the same name in the same folder
// whether it exists yet or not. A log that cannot be reached is no file.
bool sameLog(const std::string& a, const std::string& b);

}  // namespace mixdrill
