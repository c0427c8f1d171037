#pragma once

#include <string>
#include <string_view>

namespace mixdrill {

// Whether two names, as the logs hold them, are the same learner. Every
// reader that matches learners (review's queue, the summary, a named
// learner) asks this, so they all agree. Names that differ only in the case
// of ASCII letters (A to Z and a to z, by a fixed rule that does not depend
// on the locale), in blanks (spaces and tabs) at either end, or in how many
// blanks stand together inside are the same learner; every other byte is
// compared as it is, so a name that is not valid UTF-8 still matches itself.
bool sameLearner(std::string_view a, std::string_view b);

// A key that is equal for two names exactly when sameLearner holds, for
// tables of learners: the name with its ASCII letters in lower case, the
// blanks at its ends left out and each run of blanks inside made one space.
std::string learnerKey(std::string_view name);

}  // namespace mixdrill
