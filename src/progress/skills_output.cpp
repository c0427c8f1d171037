#include "progress/skills_output.h"

#include <algorithm>
#include <string>
#include <vector>

#include "progress/text_table.h"
#include "records/format_text.h"

namespace mixdrill {
namespace {

constexpr std::size_t kMostListed = 3;
constexpr std::string_view kIndent = "  ";

// "no regrouping (3), wrong sign (1)"
std::string countedList(const std::vector<SkillStats::Counted>& counted, bool utf8) {
    std::string text;
    for (const auto& [what, count] : counted) {
        text += text.empty() ? "" : ", ";
        text += displayText(what, utf8).text + " (" + std::to_string(count) + ")";
    }
    return text.empty() ? "none" : text;
}

void writeSkillTable(std::ostream& out, const SkillStats& skills, bool utf8) {
    const std::vector<SkillStats::Skill> ranked = skills.skills();
    std::vector<TextColumn> columns = {
        {std::string(kIndent) + "skill", false, 0, {}},
        {"answers", true, 0, {}},
        {"right", true, 0, {}},
        {"accuracy", true, 0, {}},
    };
    for (const auto& [skill, tally] : ranked) {
        const DisplayText shown = displayText(skill, utf8);
        columns[0].cells.push_back(
            {std::string(kIndent) + shown.text, shown.width + kIndent.size()});
        columns[1].cells.push_back(plainCell(std::to_string(tally.answers)));
        columns[2].cells.push_back(plainCell(std::to_string(tally.right)));
        columns[3].cells.push_back(plainCell(std::to_string(tally.accuracy()) + "%"));
    }
    writeTextTable(out, std::move(columns), 0);
}

}  // namespace

void writeLearnerSkills(std::ostream& out, std::string_view name, const SkillStats& skills,
                        bool utf8) {
    out << displayText(name, utf8).text << ": "
        << countText(static_cast<std::size_t>(skills.answers()), "answer") << '\n';
    writeSkillTable(out, skills, utf8);
    out << kIndent << "frequent mistakes: " << countedList(skills.topMistakes(kMostListed), utf8)
        << '\n'
        << kIndent << "missed most: " << countedList(skills.mostMissed(kMostListed), utf8) << '\n';
}

void writeSkillsReport(std::ostream& out, const LearnerSummary& summary, bool utf8) {
    bool first = true;
    for (const auto* learner : summary.learners()) {
        const auto& [name, stats] = *learner;
        if (stats.skills.answers() == 0) {
            continue;
        }
        out << (first ? "" : "\n");
        first = false;
        writeLearnerSkills(out, name, stats.skills, utf8);
    }
    if (first) {
        out << "No answers to go by: --skills needs a per-problem log (mixdrill --log FILE).\n";
    }
}

}  // namespace mixdrill
