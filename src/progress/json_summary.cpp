#include "progress/json_summary.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "records/grade_table.h"
#include "records/local_time.h"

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
    return {{"skill", wordOf(skill)},
            {"level", levelWord(level.level)},
            {"answers", level.answers},
            {"stuck", level.stuck},
            {"due", level.dueDay ? json(dayAfterEpoch(*level.dueDay).dateText()) : json()}};
}

// Who is stuck on what, first in the class's part: [{"learner", "skills"}].
json stuckJson(const LevelView& view) {
    json list = json::array();
    for (const StuckLearner& learner : stuckLearners(view)) {
        json skills = json::array();
        for (const Skill skill : learner.skills) {
            skills.push_back(wordOf(skill));
        }
        list.push_back({{"learner", learner.learner}, {"skills", std::move(skills)}});
    }
    return list;
}

// A learner's levels: for every skill, in the order of kAllSkills, {"skill",
// "level" (its word), "answers" (counted for it), "stuck", "due" (the day
// its delayed check is due, or null)}.
json learnerLevelsJson(const SkillLevels& levels) {
    json list = json::array();
    for (const Skill skill : kAllSkills) {
        list.push_back(levelJson(skill, levels.at(static_cast<std::size_t>(skill))));
    }
    return list;
}

// The class's levels per skill: for each skill any learner has answers in,
// {"skill", "set_for_class", and for each level's word how many learners
// stand at it}.
json levelCountsJson(const LevelView& view) {
    json counts = json::array();
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        json count = {{"skill", wordOf(view.skills[i])},
                      {"set_for_class", static_cast<bool>(view.setForClass[i])}};
        for (std::size_t level = 0; level < kLevelCount; ++level) {
            count[std::string(levelWord(static_cast<Level>(level)))] = view.counts[i].at(level);
        }
        counts.push_back(std::move(count));
    }
    return counts;
}

// A learner's row of the class's levels grid: {"learner", "skills": their
// level in each of the view's skills}.
json levelRowJson(const LevelView& view, const LevelView::Row& row) {
    json cells = json::array();
    for (std::size_t i = 0; i < view.skills.size(); ++i) {
        cells.push_back(levelJson(view.skills[i], row.cells[i]));
    }
    return {{"learner", row.learner}, {"skills", std::move(cells)}};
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

// The files the learner's tests and answers came from, in the order read:
// [{"file", "owner"}].
json sourcesJson(const LearnerReport& learner) {
    json list = json::array();
    for (const LogSource* source : learner.sources) {
        list.push_back({{"file", source->path}, {"owner", source->owner->text()}});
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
        {"sources", sourcesJson(learner)},
        {"other_sources", learner.otherSources},
    };
}

// A learner's row of the accuracy grid: their accuracy per skill, in the
// order of the class's skills; null where there are too few answers to tell.
json gridRowJson(const ClassView& view, const ClassView::GridRow& row) {
    json cells = json::array();
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const auto& cell = row.cells[i];
        cells.push_back({{"skill", view.skills[i].first},
                         {"accuracy", cell ? json(cell->accuracy()) : json()}});
    }
    return {{"learner", row.learner}, {"skills", cells}};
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

// Writes an object's members, each `indent` spaces in, as the whole
// document's dump would: a member's value as a JSON value, or, for a long
// list (a row a learner), a row at a time, so that no more than a row is
// ever held as JSON, whatever the size of the class.
class ObjectWriter {
public:
    ObjectWriter(std::ostream& out, std::size_t indent) : out_(out), indent_(indent) {
        out_ << '{';
    }
    void member(std::string_view key, const json& value) {
        open(key);
        out_ << indented(value, indent_);
    }
    template <typename Rows, typename RowJson>
    void list(std::string_view key, const Rows& rows, const RowJson& rowJson) {
        open(key);
        if (rows.empty()) {
            out_ << "[]";
            return;
        }
        const std::string inside(indent_ + 2, ' ');
        out_ << '[';
        const char* between = "\n";
        for (const auto& row : rows) {
            out_ << between << inside << indented(rowJson(row), indent_ + 2);
            between = ",\n";
        }
        out_ << '\n' << std::string(indent_, ' ') << ']';
    }
    // Opens a member whose value is an object, written by the writer given.
    ObjectWriter object(std::string_view key) {
        open(key);
        return ObjectWriter(out_, indent_ + 2);
    }
    void close() {
        if (!first_) {
            out_ << '\n' << std::string(indent_ - 2, ' ');
        }
        out_ << '}';
    }

private:
    void open(std::string_view key) {
        out_ << (first_ ? "\n" : ",\n") << std::string(indent_, ' ') << json(key).dump() << ": ";
        first_ = false;
    }

    std::ostream& out_;
    std::size_t indent_;
    bool first_ = true;
};

// The class's part, its members `indent` spaces in.
void writeClassJson(std::ostream& out, const ClassReport& report, std::size_t indent) {
    const ClassView& view = report.classView;
    json mistakes = json::array();
    for (const ClassView::MistakeRow& row : view.mistakes) {
        mistakes.push_back(
            {{"mistake", row.mistake}, {"count", row.count}, {"learners", row.learners}});
    }
    ObjectWriter members(out, indent);
    members.member("stuck", stuckJson(report.levelView));
    members.member("answers", view.answers);
    members.member("reteach", view.reteach);
    members.member("skills", skillsJson(view.skills));
    members.member("mistakes", mistakes);
    members.member("did_not_practise", report.absent);
    members.list("grid", view.grid,
                 [&](const ClassView::GridRow& row) { return gridRowJson(view, row); });
    ObjectWriter levels = members.object("levels");
    levels.member("counts", levelCountsJson(report.levelView));
    levels.list("grid", report.levelView.rows,
                [&](const LevelView::Row& row) { return levelRowJson(report.levelView, row); });
    levels.close();
    if (report.hasClassList) {
        members.member("not_started", report.notStarted);
        members.member("not_on_class_list", report.unlisted);
    }
    members.close();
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
    out << "  \"class\": ";
    writeClassJson(out, report, 4);
    out << "\n}\n";
}

}  // namespace mixdrill
