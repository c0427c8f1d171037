/*
 * Builds the HTML tables of skill accuracy by week. addWeeks sums one or more learners' weekly
 * tallies into a map by Monday and skill, and writeTable prints it with the weeks in date order
 * and the skills in the order its caller passes. Percentages are taken only after the sums, so in
 * the class table each answer weighs the same, whoever gave it.
 */
#include "progress/skill_weeks_html.h"

#include <map>
#include <string>
#include <vector>

#include "progress/class_view.h"
#include "progress/html_report.h"
#include "records/local_time.h"

namespace mixdrill {
namespace {

// Each week's tally of each skill, by the week's Monday.
using WeekTallies = std::map<std::int64_t, std::map<std::string, SkillStats::Tally>>;

void addWeeks(WeekTallies& into, const SkillWeeks& weeks) {
    for (const auto& [monday, tallies] : weeks.weeks()) {
        auto& week = into[monday];
        for (std::size_t i = 0; i < kSkillCount; ++i) {
            // A skill without answers gets no entry, which is how writeTable tells an empty cell
            // from one at 0%.
            if (tallies[i].answers > 0) {
                SkillStats::Tally& sum = week[std::string(wordOf(kAllSkills[i]))];
                // Counts are summed, not percentages: 1 of 2 and 8 of 8 make 9 of 10, or 90%,
                // where averaging would give 75%.
                sum.answers += tallies[i].answers;
                sum.right += tallies[i].right;
            }
        }
    }
}

void writeTable(std::ostream& out, std::string_view caption, const WeekTallies& weeks,
                const std::vector<SkillStats::Skill>& order) {
    if (weeks.empty() || order.empty()) {
        return;
    }
    out << "<table class=\"skill-weeks\">\n<caption>" << caption
        << "</caption>\n<thead><tr><th>skill</th>";
    for (const auto& week : weeks) {
        out << "<th>week of " << dayAfterEpoch(week.first).dateText() << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const auto& skill : order) {
        out << "<tr><td>" << pageText(skill.first) << "</td>";
        for (const auto& week : weeks) {
            const auto found = week.second.find(skill.first);
            if (found == week.second.end()) {
                out << "<td></td>";
                continue;
            }
            const SkillStats::Tally& tally = found->second;
            out << "<td class=\"number " << accuracyLevelClass(tally) << "\">" << tally.accuracy()
                << "% of " << tally.answers << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
}

}  // namespace

void writeSkillWeeks(std::ostream& out, const LearnerStats& stats) {
    WeekTallies weeks;
    addWeeks(weeks, stats.weeks);
    // The rows follow the learner's overall ranking, so a skill keeps one row even when its rank
    // differs from week to week.
    writeTable(out, "Accuracy per skill, week by week", weeks, stats.skills.skills());
}

void writeClassSkillWeeks(std::ostream& out, const LearnerSummary& summary) {
    if (!summary.hasAnswers()) {
        return;
    }
    WeekTallies weeks;
    for (const auto* learner : summary.learners()) {
        addWeeks(weeks, learner->second.weeks);
    }
    writeTable(out, "The class's accuracy per skill, week by week", weeks,
               classView(summary).skills);
}

}  // namespace mixdrill
