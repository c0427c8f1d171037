#pragma once

#include <functional>
#include <vector>

#include "console/messages.h"
#include "files/named_logs.h"
#include "progress/learner_summary.h"
#include "progress/progress_options.h"
#include "records/test_record.h"

namespace mixdrill {

// Takes each test record kept, as it is read; it stays valid for the call.
using RecordTaker = std::function<void(const TestRecord&)>;

// Reads every log named as readNamedLogs does, for the tests and days the
// options choose, into the summary, and hands each record kept to
// `onRecord` as well, if given. False when a log could not be read.
bool readForSummary(const ProgressOptions& options, const std::vector<NamedLog>& logs,
                    LearnerSummary& summary, Messages& messages,
                    const RecordTaker& onRecord = nullptr);

}  // namespace mixdrill
