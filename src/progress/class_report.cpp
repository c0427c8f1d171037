#include "progress/class_report.h"

#include "records/learner_name.h"

namespace mixdrill {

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
             stats.skills.answers() > 0 ? stats.levels.levels() : SkillLevels{}});
    }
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
    for (const std::string& name : report.notStarted) {
        levels.push_back({name, SkillLevels{}});
    }
    report.levelView = levelView(levels, summary.classSkills());
    return report;
}

const LearnerReport* ClassReport::learnerNamed(std::string_view name) const {
    const std::string key = learnerKey(name);
    for (const LearnerReport& learner : learners) {
        if (learnerKey(*learner.name) == key) {
            return &learner;
        }
    }
    return nullptr;
}

std::string_view noAnswersWhere(const ClassReport& report) {
    return report.datesChosen ? "in the dates chosen" : "in the per-problem log";
}

}  // namespace mixdrill
