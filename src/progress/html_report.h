#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "progress/learner_summary.h"

namespace mixdrill {

// What the page says it covers and when it was made, as "2026-12-14";
// `from` and `to` are "" when there is nothing to cover.
struct PageDates {
    std::string from;
    std::string to;
    std::string made;
};

// The summary as one self-contained web page: no scripts, no files or
// addresses to fetch. The class first, then the class table, then for each
// learner a chart of the grade and one of the timed score (of minutes per
// test when every score is 0) over their latest tests, and bars for skill
// accuracy when a per-problem log was read. Every chart also gives its
// figures as text: a title on each point or bar, and a table beside it.
void writeHtmlReport(std::ostream& out, const LearnerSummary& summary, const PageDates& dates);

// For the page's sections in files of their own: text from a log as HTML,
// and the class of an accuracy's level ("low", "mid", "high", or "few"
// under SkillStats::kFewestForWeakest answers), whose colour the page's
// style gives td and span elements.
std::string pageText(std::string_view raw);
std::string_view accuracyLevelClass(const SkillStats::Tally& tally);

}  // namespace mixdrill
