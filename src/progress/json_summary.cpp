#include "progress/json_summary.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "records/grade_table.h"

namespace mixdrill {
namespace {

using json = nlohmann::ordered_json;

// Seconds to a tenth, as the table and the page show them: the value
// written with one decimal, read back, so that a tie (1.25) goes the same
// way in all three.
double tenths(double seconds) {
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 1);
    double shown = seconds;
    std::from_chars(text.data(), written.ptr, shown);
    return shown;
}

json levelJson(Skill skill, const SkillLevel& level) {
    return {
        {"skill", wordOf(skill)}, {"level", levelWord(level.level)}, {"answers", level.answers}};
}

// A learner's levels: for every skill, in the order of kAllSkills, {"skill",
// "level" (its word), "answers" (counted for it)}.
json learnerLevelsJson(const SkillLevels& levels) {
    json list = json::array();
    for (const Skill skill : kAllSkills) {
        list.push_back(levelJson(skill, levels.at(static_cast<std::size_t>(skill))));
    }
    return list;
}

// The class's: for each skill any learner has answers in, {"skill", and
// for each level's word how many learners stand at it}, then the grid of
// each learner's level per skill.
json classLevelsJson(const LevelView& view) {
    json counts = json::array();
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        json count = {{"skill", wordOf(view.skills[i])},
                      {"set_for_class", static_cast<bool>(view.setForClass[i])}};
        for (std::size_t level = 0; level < kLevelCount; ++level) {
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

// {"given": n, "put_right": n, "skills": [{"skill", "given", "put_right"}]},
// zeros and [] where there were none.
json hintsJson(const HintStats& hints) {
    json skills = json::array();
    for (const auto& [skill, tally] : hints.skills()) {
        skills.push_back(
            {{"skill", wordOf(skill)}, {"given", tally.hints}, {"put_right", tally.putRight}});
    }
    return {
        {"given", hints.total().hints}, {"put_right", hints.total().putRight}, {"skills", skills}};
}

// {"missed": 8, "put_right": 6}, or null for a learner with no reviewed test.
json reviewOutcomeJson(const ReviewOutcomes& outcomes) {
    const auto total = outcomes.total();
    if (!total) {
        return nullptr;
    }
    return {{"missed", total->missed}, {"put_right", total->putRight}};
}

json countedJson(const std::vector<SkillStats::Counted>& counted, const char* what) {
    json list = json::array();
    for (const auto& [text, count] : counted) {
        list.push_back({{what, text}, {"count", count}});
    }
    return list;
}

json skillsJson(const std::vector<SkillStats::Skill>& skills) {
    json list = json::array();
    for (const auto& [skill, tally] : skills) {
        list.push_back({{"skill", skill},
                        {"answers", tally.answers},
                        {"right", tally.right},
                        {"accuracy", tally.accuracy()}});
    }
    return list;
}

// The weakest skill of those with enough answers to tell, or null.
json weakestJson(const SkillStats& skills) {
    const auto weakest = skills.weakest();
    if (!weakest) {
        return json();
    }
    return {{"skill", weakest->first},
            {"answers", weakest->second.answers},
            {"accuracy", weakest->second.accuracy()}};
}

json recentJson(const LearnerStats& stats) {
    json list = json::array();
    for (const auto& test : stats.recent()) {
        list.push_back(
            {{"ended", test.ended.isoText()}, {"grade", test.grade}, {"score", test.score}});
    }
    return list;
}

json learnerJson(const LearnerReport& learner) {
    const std::string& name = *learner.name;
    const LearnerStats& stats = *learner.stats;
    // A learner known only from the per-problem log has no grade, score or
    // time to give: those are null, not 0 (which would read as an F).
    const bool tested = stats.tests > 0;
    const auto ifTested = [&](const json& value) { return tested ? value : json(); };
    constexpr std::size_t kAll = static_cast<std::size_t>(-1);
    return {
        {"name", name},
        {"tests", stats.tests},
        {"first", ifTested(stats.first.dateText())},
        {"last", ifTested(stats.last.dateText())},
        {"latest_grade", ifTested(stats.latestGrade)},
        {"latest_letter", ifTested(gradeLetter(stats.latestGrade))},
        {"best_grade", ifTested(stats.bestGrade)},
        {"mean_grade", ifTested(stats.meanGrade())},
        {"best_score", ifTested(stats.bestScore)},
        {"latest_score", ifTested(stats.latestScore)},
        {"mean_seconds", ifTested(tenths(stats.meanSeconds()))},
        {"recent", recentJson(stats)},
        {"answers", stats.skills.answers()},
        {"skills", skillsJson(stats.skills.skills())},
        {"weakest", weakestJson(stats.skills)},
        {"mistakes", countedJson(stats.skills.topMistakes(kAll), "mistake")},
        {"missed", countedJson(stats.skills.mostMissed(kAll), "problem")},
        {"review", reviewOutcomeJson(stats.review)},
        {"levels", learnerLevelsJson(learner.levels)},
        {"hints", hintsJson(stats.hints)},
    };
}

// Each learner's accuracy per skill, in the order of the class's skills;
// null where there are too few answers to tell.
json gridJson(const ClassView& view) {
    json rows = json::array();
    for (const ClassView::GridRow& row : view.grid) {
        json cells = json::array();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const auto& cell = row.cells[i];
            cells.push_back({{"skill", view.skills[i].first},
                             {"accuracy", cell ? json(cell->accuracy()) : json()}});
        }
        rows.push_back({{"learner", row.learner}, {"skills", cells}});
    }
    return rows;
}

json classJson(const ClassReport& report) {
    const ClassView& view = report.classView;
    json mistakes = json::array();
    for (const ClassView::MistakeRow& row : view.mistakes) {
        mistakes.push_back(
            {{"mistake", row.mistake}, {"count", row.count}, {"learners", row.learners}});
    }
    json result = {
        {"answers", view.answers},
        {"reteach", view.reteach},
        {"skills", skillsJson(view.skills)},
        {"mistakes", mistakes},
        {"did_not_practise", report.absent},
        {"grid", gridJson(view)},
        {"levels", classLevelsJson(report.levelView)},
    };
    if (report.hasClassList) {
        result["not_started"] = report.notStarted;
        result["not_on_class_list"] = report.unlisted;
    }
    return result;
}

// A value as the whole document's dump shows it at `indent` spaces in:
// each of its lines after the first moved right by that many.
std::string indented(const json& value, std::size_t indent) {
    const std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
    std::string shifted;
    shifted.reserve(text.size());
    for (const char c : text) {
        shifted += c;
        if (c == '\n') {
            shifted.append(indent, ' ');
        }
    }
    return shifted;
}

}  // namespace

void writeJsonSummary(std::ostream& out, const ClassReport& report) {
    // Written a learner at a time, so that only one is ever held as JSON.
    out << "{\n  \"learners\": [";
    const auto& learners = report.learners;
    for (std::size_t i = 0; i < learners.size(); ++i) {
        out << (i == 0 ? "\n    " : ",\n    ") << indented(learnerJson(learners[i]), 4);
    }
    out << (learners.empty() ? "" : "\n  ") << "],\n";
    const ClassTotals& totals = report.totals;
    // Every learner, as the text's total counts them (those in "learners"
    // and those of the class list not started), and those with tests, whose
    // tests alone the rest is of; with no tests, there are no days or means
    // to give.
    const bool tested = totals.tests > 0;
    const auto ifTested = [&](const json& value) { return tested ? value : json(); };
    const json total = {
        {"learners", totals.learners + totals.untested + totals.notStarted},
        {"learners_with_tests", totals.learners},
        {"tests", totals.tests},
        {"first", ifTested(totals.firstDay)},
        {"last", ifTested(totals.lastDay)},
        {"mean_grade", ifTested(totals.meanGrade)},
        {"mean_seconds", ifTested(tenths(totals.meanSeconds))},
    };
    out << "  \"total\": " << indented(total, 2) << ",\n";
    out << "  \"class\": " << indented(classJson(report), 2) << "\n}\n";
}

}  // namespace mixdrill
