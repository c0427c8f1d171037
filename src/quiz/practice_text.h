#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "problems/mastery.h"
#include "quiz/practice_planner.h"

namespace mixdrill {

// What the learner is told of practice, each a whole line.

// A skill as a learner says it, in every line the learner reads of it
// (the configuration and the per-problem log keep the log's words).
std::string_view plainWordOf(Skill skill);

// Before a test's first problem, each skill in the words of the level
// lines below: "Today: borrowing (practising), different bottom numbers
// (familiar)\n"; with nothing below the goal's level,
// "Today: keeping mastered skills fresh\n". Given a width, broken between
// words into lines of at most that many columns, each after the first
// indented under the first skill; else one line.
std::string todayLine(const std::vector<FocusSkill>& focus, Level until, std::size_t width = 0);

// Once a run, when the goal names skills these settings never give:
// "Left out of practice: carrying (these settings never give it)\n".
// Given a width, broken as todayLine is; else one line.
std::string leftOutLine(const std::vector<Skill>& leftOut, std::size_t width = 0);

// After a test's report, in words a ten-year-old reads, a line for each
// skill whose level changed: "borrowing: now familiar, 8 of your last 10
// right\n", "lowest terms: back to familiar, ...", "2 of 3 right so far"
// while there are fewer than ten. The skills of the test's focus come
// first. At most three lines: past three changes, the first two and "And 4
// more skills changed too.\n".
std::string levelChangeLines(const SkillLevels& before, const MasteryRecord& now,
                             const std::vector<FocusSkill>& focus = {});

}  // namespace mixdrill
