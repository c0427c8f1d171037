#pragma once

#include <string>

#include "problems/problem.h"
#include "problems/vocabulary.h"
#include "quiz/bar_picture.h"

namespace mixdrill {

// What the drill shows a learner stuck on a skill before their next problem
// of it: why (kindly), then another problem of that kind worked out step by
// step, its working as --explain shows it, by the method of its kind. At
// most kMostExampleLines lines, each of at most 80 columns, the blank line
// that closes it included; its pictures, when asked for, fitted to them.
std::string workedExampleText(const Problem& example, Skill stuck,
                              Pictures pictures = Pictures::kNone);

inline constexpr std::size_t kMostExampleLines = 20;

}  // namespace mixdrill
