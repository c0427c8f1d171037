/*
 * Puts levels into JSON, for one learner from their levels alone and for the class from a finished
 * LevelView. Both go through levelJson, so a level has the same three keys wherever it appears.
 */
#include "progress/levels_json.h"

#include <string>

namespace mixdrill {
namespace {

using json = nlohmann::ordered_json;

json levelJson(Skill skill, const SkillLevel& level) {
    // Each inner pair begins with a string, so the library makes an object of the braces and not
    // an array.
    return {
        {"skill", wordOf(skill)}, {"level", levelWord(level.level)}, {"answers", level.answers}};
}

}  // namespace

json learnerLevelsJson(const SkillLevels& levels) {
    json list = json::array();
    for (const Skill skill : kAllSkills) {
        list.push_back(levelJson(skill, levels.at(static_cast<std::size_t>(skill))));
    }
    return list;
}

json classLevelsJson(const LevelView& view) {
    json counts = json::array();
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        json count = {{"skill", wordOf(view.skills[i])}};
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            // The level's word is the key, and ordered_json keeps keys as inserted: the skill
            // first, then the levels in the order of Level.
            count[std::string(levelWord(static_cast<Level>(level)))] = view.counts[i].at(level);
        }
        counts.push_back(std::move(count));
    }
    json grid = json::array();
    for (const LevelView::Row& row : view.rows) {
        json cells = json::array();
        for (std::size_t i = 0; i < view.skills.size(); ++i) {
            cells.push_back(levelJson(view.skills[i], row.cells[i]));
        }
        grid.push_back({{"learner", row.learner}, {"skills", std::move(cells)}});
    }
    return {{"counts", std::move(counts)}, {"grid", std::move(grid)}};
}

}  // namespace mixdrill
