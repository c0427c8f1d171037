#include "progress/figures_text.h"

#include "console/format_text.h"
#include "console/translation.h"

namespace mixdrill {

std::string weakestSkillText(const SkillStats& skills) {
    const auto weakest = skills.weakest();
    if (!weakest) {
        return "";
    }
    const auto& [skill, tally] = *weakest;
    // TRANSLATORS: a skill, its share of right first answers, and how many
    // there were: "borrowing 38% of 13".
    return formatText(
        trn("%s %d%% of %ld", "%s %d%% of %ld", static_cast<unsigned long>(tally.answers)),
        translatedWord(skill).c_str(), tally.accuracy(), static_cast<long>(tally.answers));
}

std::string reviewOutcomeText(const ReviewOutcome& outcome) {
    return formatText(
        trn("%d of %d missed problems put right", "%d of %d missed problems put right",
            static_cast<unsigned long>(outcome.missed)),
        outcome.putRight, outcome.missed);
}

}  // namespace mixdrill
