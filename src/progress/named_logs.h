#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/messages.h"
#include "files/file_open.h"
#include "files/log_folder.h"
#include "progress/learner_summary.h"
#include "progress/progress_options.h"
#include "records/test_record.h"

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

// Takes each test record kept, as it is read; it stays valid for the call.
using RecordTaker = std::function<void(const TestRecord&)>;

// Reads every log named, in order (a folder's in name order, each after a
// warning when its owner is not the account its name gives), and hands what
// the options' filter keeps to the summary, and each record kept to
// `onRecord` as well, if given. Says what went wrong with each log, and what
// was left out of it. False when one could not be read; the others are read
// all the same.
bool readNamedLogs(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                   LearnerSummary& summary, Messages& messages,
                   const RecordTaker& onRecord = nullptr);

}  // namespace mixdrill
