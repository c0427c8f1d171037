#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "history/review_outcomes.h"

namespace mixdrill {

// A learner's review outcome in each of the summariser's outputs; nothing
// (null in JSON) for a learner with no reviewed test.

// "  in review: 6 of 8 missed problems put right"
void writeReviewOutcomeLine(std::ostream& out, const ReviewOutcomes& outcomes);
// {"missed": 8, "put_right": 6}
nlohmann::ordered_json reviewOutcomeJson(const ReviewOutcomes& outcomes);
// <p class="review">In review: 6 of 8 missed problems put right.</p>
void writeReviewOutcomeHtml(std::ostream& out, const ReviewOutcomes& outcomes);

}  // namespace mixdrill
