#include "quiz/practice_worksheet.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "console/named_text.h"
#include "console/translation.h"
#include "files/named_logs.h"
#include "history/learner_history.h"
#include "history/log_choice.h"
#include "history/named_logs_reader.h"
#include "problems/random_source.h"
#include "quiz/practice_planner.h"
#include "quiz/practice_text.h"
#include "quiz/worksheet.h"
#include "records/class_list.h"
#include "records/learner_name.h"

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
                        fillNamed(tr("Practice for {learner}."),
                                  {{"learner", messages.shown(*options.sheetLearner)}})};
    }
    auto read = readClassList(*options.sheetClass);
    if (const auto* error = std::get_if<ClassListError>(&read)) {
        messages.aboutFile(*options.sheetClass, error->why);
        return std::nullopt;
    }
    return SheetFor{std::move(std::get<ClassList>(read).names),
                    fillNamed(tr("Practice for the class of {list}."),
                              {{"list", messages.shown(*options.sheetClass)}})};
}

// Every learner's history from the logs read, one to each name as
// learnerKey folds it.
class Histories final : public LogTaker {
public:
    void takeRecord(const TestRecord& record) override { histories_[learnerKey(record.name)]; }
    void takeAnswer(const ProblemLine& answer) override {
        histories_[learnerKey(answer.learner)].addAnswer(answer);
    }

    const LearnerHistory* find(std::string_view name) const {
        const auto found = histories_.find(learnerKey(name));
        return found == histories_.end() ? nullptr : &found->second;
    }

private:
    std::unordered_map<std::string, LearnerHistory> histories_;
};

}  // namespace

int writePracticeWorksheet(std::ostream& out, const DrillOptions& options, std::uint32_t seed,
                           Messages& messages) {
    const auto sheet = sheetFor(options, messages);
    if (!sheet) {
        return 1;
    }
    LogChoice reading;
    reading.learner = options.sheetLearner;
    Histories histories;
    // A log a pupil names is opened as the drill opens its own logs.
    std::vector<NamedLog> logs;
    logs.push_back(openPupilLog(*options.log));
    // In a folder, a file not read is said and left out, as the summary
    // leaves it out: one pupil's file cannot take the class's sheet away.
    const bool readInFull = readNamedLogs(reading, logs, histories, messages);
    if (!readInFull && !logs.front().folder) {
        return 1;
    }
    std::vector<const LearnerLevels*> learners;
    for (const std::string& name : sheet->names) {
        if (const LearnerHistory* history = histories.find(name)) {
            learners.push_back(&history->levels);
        }
    }
    const MasteryRecord mastery = LearnerLevels::recordOf(learners);
    if (mastery.levels() == SkillLevels{}) {
        messages.aboutFile(*options.log,
                           options.sheetLearner
                               ? tr("no answers of theirs; the worksheet starts every skill afresh")
                               : tr("no answers of the class's; the worksheet starts every skill "
                                    "afresh"));
    }

    RandomSource random;
    random.seed(seed);
    PracticePlanner planner(random, options.settings, options.practiceGoal);
    if (const std::string leftOut = leftOutLine(planner.leftOut()); !leftOut.empty()) {
        messages.say(leftOut.substr(0, leftOut.size() - 1));
    }
    std::vector<MissedProblem> noMisses;
    // A worksheet is done on a later day than the answers it follows.
    const PracticePlan plan = planner.plan(mastery, noMisses, ShownProblems{}, *options.worksheet,
                                           mastery.latestDay() + 1);
    std::vector<Problem> problems;
    for (const PlannedProblem& planned : plan.problems) {
        problems.push_back(planned.problem);
    }
    writeWorksheetOf(out, problems, options.settings, seed,
                     sheet->about + " " + todayLine(plan.focus, options.practiceGoal.until));
    return readInFull ? 0 : 1;
}

}  // namespace mixdrill
