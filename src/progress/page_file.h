#pragma once

#include <string>

#include "files/file_identity.h"
#include "files/output_file.h"
#include "progress/html_report.h"
#include "progress/learner_summary.h"

namespace mixdrill {

// How writing the page went.
using PageFailure = OutputFailure;
using PageOutcome = OutputOutcome;

// Writes the summary as a web page to `page`, as writeOutputFile writes a
// file.
PageOutcome writePageFile(const std::string& page, const LearnerSummary& summary,
                          const PageDates& dates);

}  // namespace mixdrill
