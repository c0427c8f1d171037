#pragma once

#include <string>
#include <vector>

#include "problems/mastery.h"
#include "quiz/practice_planner.h"

namespace mixdrill {

// What the learner is told of practice, each a whole line.

// Before a test's first problem: "Today: borrowing (practising), unlike
// denominators (familiar)\n"; with nothing below the goal's level,
// "Today: keeping mastered skills fresh\n".
std::string todayLine(const std::vector<FocusSkill>& focus, Level until);

// Once a run, when the goal names skills these settings never give:
// "Left out of practice: carrying (these settings never give it)\n".
std::string leftOutLine(const std::vector<Skill>& leftOut);

// After a test's report, one line for each skill whose level changed:
// "borrowing: practising → familiar\n".
std::string levelChangeLines(const SkillLevels& before, const SkillLevels& after);

}  // namespace mixdrill
