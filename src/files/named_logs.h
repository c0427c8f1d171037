#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/file_open.h"
#include "files/log_folder.h"

namespace mixdrill {

// What the command line names to read: a file (standard input for "-"),
// or a folder, opened and listed before anything is read or written.
struct NamedLog {
    std::string path;
    std::optional<LogFolder> folder;
    FileDescriptor file;  // a file opened already, or -1: opened when read
    std::string refusal;  // why it is not to be read at all, when it is not
};

std::vector<NamedLog> openNamedLogs(const std::vector<std::string>& files);

// A log a pupil names, opened by openLog's rules: through no link another
// account may have planted in a folder others can write, on the way or at
// the end, and only a regular file (a FIFO is refused, not waited on). A
// folder reached so is read as openNamedLogs reads one.
NamedLog openPupilLog(const std::string& path);

// Every log that will be read, those in folders as FOLDER/NAME.
std::vector<std::string> logPaths(const std::vector<NamedLog>& named);

}  // namespace mixdrill
