#include "quiz/practice_worksheet.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "problems/random_source.h"
#include "progress/learner_summary.h"
#include "progress/named_logs.h"
#include "quiz/practice_planner.h"
#include "quiz/practice_text.h"
#include "quiz/worksheet.h"
#include "records/class_list.h"

namespace mixdrill {
namespace {

// Whose answers the sheet is for: the learner's name, or the class list's.
struct SheetFor {
    std::vector<std::string> names;
    std::string about;  // "Practice for Ada.", as the sheet says
};

std::optional<SheetFor> sheetFor(const DrillOptions& options, Messages& messages) {
    if (options.sheetLearner) {
        return SheetFor{{*options.sheetLearner},
                        "Practice for " + messages.shown(*options.sheetLearner) + "."};
    }
    auto read = readClassList(*options.sheetClass);
    if (const auto* error = std::get_if<ClassListError>(&read)) {
        messages.aboutFile(*options.sheetClass, error->why);
        return std::nullopt;
    }
    return SheetFor{std::move(std::get<ClassList>(read).names),
                    "Practice for the class of " + messages.shown(*options.sheetClass) + "."};
}

}  // namespace

int writePracticeWorksheet(std::ostream& out, const DrillOptions& options, std::uint32_t seed,
                           Messages& messages) {
    const auto sheet = sheetFor(options, messages);
    if (!sheet) {
        return 1;
    }
    ProgressOptions reading;
    reading.learner = options.sheetLearner;
    reading.files = {*options.log};
    LearnerSummary summary;
    // A log a pupil names is opened as the drill opens its own logs.
    std::vector<NamedLog> logs;
    logs.push_back(openPupilLog(*options.log));
    // In a folder, a file not read is said and left out, as the summary
    // leaves it out: one pupil's file cannot take the class's sheet away.
    const bool readInFull = readNamedLogs(reading, logs, summary, messages);
    if (!readInFull && !logs.front().folder) {
        return 1;
    }
    std::vector<const LearnerLevels*> learners;
    for (const std::string& name : sheet->names) {
        if (const LearnerStats* stats = summary.find(name)) {
            learners.push_back(&stats->levels);
        }
    }
    const MasteryRecord mastery = LearnerLevels::recordOf(learners);
    if (mastery.levels() == SkillLevels{}) {
        messages.aboutFile(*options.log,
                           "no answers of " +
                               std::string(options.sheetLearner ? "theirs" : "the class's") +
                               "; the worksheet starts every skill afresh");
    }

    RandomSource random;
    random.seed(seed);
    PracticePlanner planner(random, options.settings, options.practiceGoal);
    if (const std::string leftOut = leftOutLine(planner.leftOut()); !leftOut.empty()) {
        messages.say(leftOut.substr(0, leftOut.size() - 1));
    }
    std::vector<MissedProblem> noMisses;
    const PracticePlan plan = planner.plan(mastery, noMisses, ShownProblems{}, *options.worksheet);
    std::vector<Problem> problems;
    for (const PlannedProblem& planned : plan.problems) {
        problems.push_back(planned.problem);
    }
    writeWorksheetOf(out, problems, options.settings, seed,
                     sheet->about + " " + todayLine(plan.focus, options.practiceGoal.until));
    return readInFull ? 0 : 1;
}

}  // namespace mixdrill
