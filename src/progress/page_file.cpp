#include "progress/page_file.h"

namespace mixdrill {

PageOutcome writePageFile(const std::string& page, const LearnerSummary& summary,
                          const PageDates& dates) {
    return writeOutputFile(page,
                           [&](std::ostream& file) { writeHtmlReport(file, summary, dates); });
}

}  // namespace mixdrill
