#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace mixdrill {

inline constexpr std::chrono::milliseconds kLockWait{1500};

// How long appends to one log wait for its lock, kept across them: once the
// lock was held past the wait, later appends do not wait again, so that a
// learner answering many problems is not kept waiting at each.
struct LockPatience {
    std::chrono::milliseconds wait = kLockWait;
};

// Appends whole lines (a record of the records log, an entry of the
// per-problem log) to a log, creating the file when it is missing, and tells
// whether they are in it.
//
// The text reaches the file in a single append, under an exclusive lock on
// the file where it can be had, so drills that share a folder never
// interleave their lines. The lock is waited for a short while only
// (kLockWait): a process that holds it longer, by fault or on purpose, never
// stops the drill, which then appends all the same, in the same single
// append. Nothing already in the log is ever changed, with one exception:
// when only part of the text could be written (a full disk, a file-size
// limit), that fragment is taken off again while the file still ends with
// it, and only while the lock is held. Should a fragment stay all the same,
// the next text starts on a line of its own where the log can be read, so
// one lost record never costs another.
//
// The log is opened by openLog's rules: a log that is not a regular file (a
// FIFO, a device, a folder) is never written and never waited on; a link to
// a regular file is followed unless another account may have planted it;
// a log in a sticky folder that belongs to another account is not written.
// When the text is not appended, `why` (if given) is set to the reason.
// `patience`, when given, is the log's LockPatience, else kLockWait is
// waited for.
bool appendWholeLines(const std::filesystem::path& path, std::string_view lines,
                      std::string* why = nullptr, LockPatience* patience = nullptr);

}  // namespace mixdrill
