#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>
#include <vector>

#include "progress/class_report.h"
#include "records/test_record.h"

namespace mixdrill {

// The summary as text, for a terminal: the table of learners (the plain
// summary), a learner's tests (--learner alone), and the skills (--skills).
// Names and words from the logs are shown as displayText shows them.

// One row per learner with tests, sorted by name, then one total line. The
// trend shows the latest grades, oldest first: block characters when the
// terminal speaks UTF-8, plain ASCII otherwise. The weakest skill is shown
// when a per-problem log was read. Columns give way until the table fits in
// `width` columns (0: no limit), and the total is broken between words to
// fit.
void writeSummaryTable(std::ostream& out, const ClassReport& report, bool utf8, std::size_t width);

// One learner's tests, one line each, in the order given (oldest first).
void writeLearnerTests(std::ostream& out, std::string_view name,
                       const std::vector<TestRecord>& tests, bool utf8);

// The class as a whole, then per learner with answers in a per-problem log,
// sorted by name: accuracy for each skill (weakest first), the mistakes
// recognised most often, the problems missed most, the level in each skill,
// how review went and what hints led to. Given a width (0: no limit), every
// line fits in it: lists broken between words, the per-skill tables' names
// cut as the summary table's are, the grids folded into tables one under
// another.
void writeSkillsReport(std::ostream& out, const ClassReport& report, bool utf8,
                       std::size_t width = 0);
// The same for one learner.
void writeLearnerSkills(std::ostream& out, const LearnerReport& learner, bool utf8,
                        std::size_t width = 0);

}  // namespace mixdrill
