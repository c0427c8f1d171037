/*
 * Writes a learner's summed review outcome as a text line, JSON or HTML, with an empty total()
 * deciding in each form that there is no outcome to show.
 */
#include "progress/review_outcome_output.h"

namespace mixdrill {

void writeReviewOutcomeLine(std::ostream& out, const ReviewOutcomes& outcomes) {
    if (const auto total = outcomes.total()) {
        out << "  in review: " << reviewOutcomeText(*total) << '\n';
    }
}

nlohmann::ordered_json reviewOutcomeJson(const ReviewOutcomes& outcomes) {
    const auto total = outcomes.total();
    if (!total) {
        return nullptr;
    }
    // The ordered type keeps missed ahead of put_right.
    return {{"missed", total->missed}, {"put_right", total->putRight}};
}

void writeReviewOutcomeHtml(std::ostream& out, const ReviewOutcomes& outcomes) {
    if (const auto total = outcomes.total()) {
        out << "<p class=\"review\">In review: " << reviewOutcomeText(*total) << ".</p>\n";
    }
}

}  // namespace mixdrill
