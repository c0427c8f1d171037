#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/messages.h"
#include "files/named_logs.h"
#include "history/log_choice.h"
#include "records/local_time.h"
#include "records/problem_log.h"
#include "records/test_record.h"

namespace mixdrill {

// What a reading of the logs hands on: each test record and answer the
// choice keeps, each once, and what it notices on the way.
class LogTaker {
public:
    // A record stays valid for the call.
    virtual void takeRecord(const TestRecord& record) = 0;
    virtual void takeAnswer(const ProblemLine& answer) = 0;
    // A test or answer of the learner chosen, if any, that the choice left
    // out: outside the dates chosen, or a repeat.
    virtual void noteLeftOut(std::string_view /*learner*/, const LocalTime& /*started*/) {}
    // A per-problem log is being read, whether or not any answer in it is
    // kept.
    virtual void noteProblemLog() {}
    // What is taken next comes from the file at `path`, owned by `owner`
    // (none when that could not be told).
    virtual void beginLog(const std::string& /*path*/, std::optional<uid_t> /*owner*/) {}

protected:
    LogTaker() = default;
    ~LogTaker() = default;
    LogTaker(const LogTaker&) = default;
    LogTaker& operator=(const LogTaker&) = default;
};

// Reads every log named, in order (a folder's in name order, each after a
// warning when its owner is not the account its name gives), and hands what
// the choice keeps to `taker`. Says what went wrong with each log, and what
// was left out of it. False when one could not be read; the others are read
// all the same.
bool readNamedLogs(const LogChoice& choice, const std::vector<NamedLog>& logs, LogTaker& taker,
                   Messages& messages);

}  // namespace mixdrill
