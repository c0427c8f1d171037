#pragma once

#include <string>
#include <string_view>

namespace mixdrill {

// Whether two names, as the logs hold them, are the same learner. Every
// reader that matches learners (review's queue, the summary, a named
// learner) asks this, so they all agree. Names are compared on their exact
// bytes, whatever the locale: a name that is not valid UTF-8 still matches
// itself.
bool sameLearner(std::string_view a, std::string_view b);

// A key that is equal for two names exactly when sameLearner holds, for
// tables of learners.
std::string learnerKey(std::string_view name);

}  // namespace mixdrill
