#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "progress/class_report.h"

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
void writeHtmlReport(std::ostream& out, const ClassReport& report, const PageDates& dates);

// A learner's table of accuracy per skill week by week, under their charts:
// a row a skill (in the order of the skills overall, weakest first), a
// column a week ("week of 2026-12-07"), each cell its accuracy and count
// ("70% of 10") on its level's colour, grey under 5 answers, empty in a week
// without answers in the skill. Nothing without answers.
void writeSkillWeeks(std::ostream& out, const LearnerStats& stats);

}  // namespace mixdrill
