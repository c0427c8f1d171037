#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "history/hint_stats.h"

namespace mixdrill {

// One learner's hint figures as each output shows them: "3 of 5 (unlike
// denominators 2 of 3, borrowing 1 of 2)", how often a hint led to a right
// second try, in all and per skill.
std::string hintFiguresText(const HintStats& hints);

// --skills: the line "  put right after a hint: ..." where there were
// hints, nothing where there were none.
void writeHintLine(std::ostream& out, const HintStats& hints);

// --json: {"given": n, "put_right": n, "skills": [{"skill", "given",
// "put_right"}]}, zeros and [] where there were none.
nlohmann::json hintsJson(const HintStats& hints);

// The page: a paragraph of its own where there were hints.
void writeHintParagraph(std::ostream& out, const HintStats& hints);

}  // namespace mixdrill
