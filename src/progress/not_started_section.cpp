/*
 * Writes one HTML section from the summary's not-started learners, their names passing through
 * htmlNamesOrNone, or nothing at all without a class list.
 */
#include "progress/not_started_section.h"

#include "progress/html_text.h"

namespace mixdrill {

void writeNotStartedSection(std::ostream& out, const LearnerSummary& summary) {
    if (!summary.hasClassList()) {
        return;
    }
    out << "<section class=\"not-started\">\n<h2>Not started</h2>\n<p>On the class list, with "
           "nothing in the logs: "
        << htmlNamesOrNone(summary.notStartedLearners()) << "</p>\n</section>\n";
}

}  // namespace mixdrill
