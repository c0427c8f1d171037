/*
 * Turns one learner's hint tallies into a phrase, a text line, JSON or an HTML paragraph. The line
 * and the paragraph share the phrase and are left out when no hint was counted, while the JSON is
 * always built.
 */
#include "progress/hint_figures.h"

namespace mixdrill {
namespace {

std::string ofText(const HintStats::Tally& tally) {
    return std::to_string(tally.putRight) + " of " + std::to_string(tally.hints);
}

}  // namespace

// The figures in brackets can add up to more than the total, as a problem that exercises two
// skills counts under both.
std::string hintFiguresText(const HintStats& hints) {
    std::string text = ofText(hints.total());
    std::string bySkill;
    for (const auto& [skill, tally] : hints.skills()) {
        bySkill += bySkill.empty() ? "" : ", ";
        bySkill += std::string(wordOf(skill)) + " " + ofText(tally);
    }
    return bySkill.empty() ? text : text + " (" + bySkill + ")";
}

void writeHintLine(std::ostream& out, const HintStats& hints) {
    if (hints.total().hints > 0) {
        out << "  put right after a hint: " << hintFiguresText(hints) << '\n';
    }
}

nlohmann::json hintsJson(const HintStats& hints) {
    // Made an array from the start, so that no skills gives [] and not null.
    nlohmann::json skills = nlohmann::json::array();
    for (const auto& [skill, tally] : hints.skills()) {
        skills.push_back(
            {{"skill", wordOf(skill)}, {"given", tally.hints}, {"put_right", tally.putRight}});
    }
    return {
        {"given", hints.total().hints}, {"put_right", hints.total().putRight}, {"skills", skills}};
}

// The skills' words are the drill's own, with nothing to escape.
void writeHintParagraph(std::ostream& out, const HintStats& hints) {
    if (hints.total().hints > 0) {
        out << "<p class=\"hints\">Put right after a hint: " << hintFiguresText(hints) << "</p>\n";
    }
}

}  // namespace mixdrill
