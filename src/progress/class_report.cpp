/*
 * Gathers what the log summary knows into one ClassReport, and words a learner's hint figures and
 * source files for the outputs. classReportOf fills the learners first, then derives the tested
 * list and the level view from them. The report points into the summary for names, statistics and
 * sources, so the summary must outlive it.
 */
#include "progress/class_report.h"

#include "console/format_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "records/learner_name.h"

namespace mixdrill {
namespace {

std::vector<const LogSource*> sourcesOf(const LogSources& all, const LearnerSources& learners) {
    std::vector<const LogSource*> sources;
    sources.reserve(learners.kept().size());
    for (const LogSources::Index source : learners.kept()) {
        sources.push_back(&all.at(source));
    }
    return sources;
}

}  // namespace

ClassReport classReportOf(const LearnerSummary& summary) {
    ClassReport report;
    report.totals = summary.totals();
    report.problemLogRead = summary.problemLogRead();
    report.hasAnswers = summary.hasAnswers();
    report.datesChosen = summary.datesChosen();
    report.hasClassList = summary.hasClassList();
    report.absent = summary.absentLearners();
    report.notStarted = summary.notStartedLearners();
    report.unlisted = summary.unlistedLearners();
    for (const auto* learner : summary.learners()) {
        const LearnerStats& stats = learner->second;
        report.learners.push_back(
            {&learner->first, &stats,
             stats.skills.answers() > 0 ? stats.levels.levels() : SkillLevels{},
             sourcesOf(summary.sources(), stats.sources), stats.sources.others()});
    }
    // A loop of its own, because tested points at elements of learners, and a push_back there
    // could move them. Moving the report keeps these pointers good; those in a copy would still
    // point into the original.
    for (const LearnerReport& learner : report.learners) {
        if (learner.stats->tests > 0) {
            report.tested.push_back(&learner);
        }
    }
    report.classView = classView(summary);
    std::vector<LevelView::Learner> levels;
    for (const LearnerReport& learner : report.learners) {
        if (learner.stats->skills.answers() > 0) {
            levels.push_back({*learner.name, learner.levels});
        }
    }
    // Learners who have not started follow those with answers, with default levels.
    for (const std::string& name : report.notStarted) {
        levels.push_back({name, SkillLevels{}});
    }
    report.levelView = levelView(levels, summary.classSkills());
    return report;
}

// Both names go through learnerKey, so spellings that share a key match. Gives nullptr when no
// learner does.
const LearnerReport* ClassReport::learnerNamed(std::string_view name) const {
    const std::string key = learnerKey(name);
    for (const LearnerReport& learner : learners) {
        if (learnerKey(*learner.name) == key) {
            return &learner;
        }
    }
    return nullptr;
}

namespace {

std::string ofText(const HintStats::Tally& tally) {
    return fillNamed(tr("{right} of {hints}"), {{"right", std::to_string(tally.putRight)},
                                                {"hints", std::to_string(tally.hints)}});
}

}  // namespace

std::string hintFiguresText(const HintStats& hints) {
    std::string text = ofText(hints.total());
    // Joined apart from the total, so that the brackets are written just when there is a skill to
    // put in them.
    std::string bySkill;
    for (const auto& [skill, tally] : hints.skills()) {
        bySkill += bySkill.empty() ? "" : ", ";
        bySkill += translatedWord(wordOf(skill)) + " " + ofText(tally);
    }
    return bySkill.empty() ? text : text + " (" + bySkill + ")";
}

std::string sourcesText(const LearnerReport& learner,
                        const std::function<std::string(std::string_view)>& shown) {
    std::string text;
    for (const LogSource* source : learner.sources) {
        text += text.empty() ? "" : ", ";
        text += shown(source->path) + " (" + shown(source->owner->text()) + ")";
    }
    // Files past those named are only counted. The count is above 0 here, so the cast to an
    // unsigned type keeps its value.
    if (learner.otherSources > 0) {
        const auto more = static_cast<std::size_t>(learner.otherSources);
        text += fillNamed(trn(", and {count} more file", ", and {count} more files", more),
                          {{"count", std::to_string(more)}});
    }
    return text;
}

}  // namespace mixdrill
