#include "quiz/practice_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "problems/form_mistake.h"
#include "problems/random_source.h"
#include "quiz/practice_text.h"

namespace mixdrill {
namespace {

// The day every test here is done on, as days since 1970-01-01: 2026-12-15.
constexpr std::int64_t kToday = 20802;

SkillSet only(Skill skill) {
    SkillSet set;
    set.add(skill);
    return set;
}

// A learner with every skill of `wrong` missed in each of their last
// `misses` answers, right in the rest of ten, and ten right answers in
// every other skill.
MasteryRecord learnerMissing(std::initializer_list<std::pair<Skill, int>> wrong) {
    MasteryRecord record;
    record.setToday(kToday);
    for (const Skill skill : kAllSkills) {
        const auto* weak = std::find_if(wrong.begin(), wrong.end(), [skill](const auto& entry) {
            return entry.first == skill;
        });
        const int misses = weak == wrong.end() ? 0 : weak->second;
        for (int answer = 0; answer < kRecentAnswers; ++answer) {
            const bool right = answer < kRecentAnswers - misses;
            record.add({only(skill), right ? only(skill) : SkillSet{}});
        }
    }
    return record;
}

// One problem can exercise several skills, so counts for different skills may add up to more than
// the size of the plan: 13/4 - 7/4 counts for both like denominators and borrowing.
int countExercising(const PracticePlan& plan, Skill skill) {
    return static_cast<int>(std::count_if(
        plan.problems.begin(), plan.problems.end(),
        [skill](const PlannedProblem& planned) { return exercises(planned.problem, skill); }));
}

// Whether a part could have been drawn from the settings' range, before
// the operand was brought to lowest terms.
bool drawable(Fraction operand, const ProblemSettings& settings) {
    for (int times = 1; operand.denominator * times <= settings.high; ++times) {
        const std::int64_t top = operand.numerator * times;
        const std::int64_t bottom = operand.denominator * times;
        if (top >= settings.low && top <= settings.high && bottom >= settings.low) {
            return true;
        }
    }
    return false;
}

TEST(PracticePlannerTest, MostProblemsGoToTheWeakestSkills) {
    struct Case {
        std::string what;
        MasteryRecord learner;
        ProblemSettings settings;
        std::vector<FocusSkill> focus;
        int leastForWeakest;  // of ten problems
    };
    ProblemSettings addOnly;
    addOnly.operations = Operations::kAddOnly;
    ProblemSettings small;
    small.high = 5;
    const Case cases[] = {
        {"every borrowing problem missed, everything else right",
         learnerMissing({{Skill::kBorrowing, 10}}),
         {},
         {{Skill::kBorrowing, Level::kPractising}},
         6},
        {"the more missed first",
         learnerMissing({{Skill::kNegativeResult, 4}, {Skill::kCarrying, 8}}),
         {},
         {{Skill::kCarrying, Level::kPractising}, {Skill::kNegativeResult, Level::kPractising}},
         4},
        {"a skill seen missed before one not yet seen",
         [] {
             MasteryRecord record;
             record.setToday(kToday);
             for (const Skill skill : kAllSkills) {
                 for (int answer = 0; answer < kRecentAnswers && skill != Skill::kCarrying;
                      ++answer) {
                     const bool right = skill != Skill::kUnlikeDenominators || answer < 3;
                     record.add({only(skill), right ? only(skill) : SkillSet{}});
                 }
             }
             return record;
         }(),
         small,
         {{Skill::kUnlikeDenominators, Level::kPractising}, {Skill::kCarrying, Level::kNotStarted}},
         3},
        {"writing in lowest terms",
         learnerMissing({{Skill::kLowestTerms, 10}, {Skill::kWholeNumberResult, 5}}),
         addOnly,
         {{Skill::kLowestTerms, Level::kPractising},
          {Skill::kWholeNumberResult, Level::kPractising}},
         4},
    };
    for (const Case& c : cases) {
        RandomSource source;
        source.seed(11);
        PracticePlanner planner(source, c.settings, {});
        std::vector<MissedProblem> noMisses;
        const PracticePlan plan = planner.plan(c.learner, noMisses, ShownProblems{}, 10, kToday);
        EXPECT_EQ(plan.focus, c.focus) << c.what;
        ASSERT_EQ(plan.problems.size(), 10U) << c.what;
        EXPECT_GE(countExercising(plan, c.focus.front().skill), c.leastForWeakest) << c.what;
        EXPECT_EQ(todayLine(plan.focus, Level::kMastered).rfind("Today: ", 0), 0U);
    }
}

TEST(PracticePlannerTest, NoSkillAtAllGivesMixedPractice) {
    RandomSource source;
    PracticePlanner planner(source, {}, {});
    std::vector<MissedProblem> noMisses;
    const PracticePlan plan = planner.plan(MasteryRecord{}, noMisses, ShownProblems{}, 10, kToday);
    // Not started, in the skills' order.
    EXPECT_EQ(plan.focus, (std::vector<FocusSkill>{{Skill::kLikeDenominators, Level::kNotStarted},
                                                   {Skill::kUnlikeDenominators, Level::kNotStarted},
                                                   {Skill::kBorrowing, Level::kNotStarted}}));
    // With nothing known, the problems spread over the skills, the kinds
    // mixed: never two of one kind in a row.
    int skillsMet = 0;
    for (const Skill skill : kAllSkills) {
        skillsMet += countExercising(plan, skill) > 0 ? 1 : 0;
    }
    EXPECT_GE(skillsMet, 6);
    for (std::size_t i = 1; i < plan.problems.size(); ++i) {
        const Problem& problem = plan.problems[i].problem;
        const Problem& before = plan.problems[i - 1].problem;
        EXPECT_FALSE(problem.operation == before.operation && skillsOf(problem) == skillsOf(before))
            << problemText(problem);
    }
}

// With no answer yet, the first test asks each skill before it comes back
// to one: every skill is met within its first four problems, whatever the
// seed, so that the answers show the weak ones early (planned down to 70 %
// of its need, as a skill already answered is, half the seeds took more).
TEST(PracticePlannerTest, TheFirstTestCoversEverySkillNotYetAnsweredEarly) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        RandomSource source;
        source.seed(seed);
        PracticePlanner planner(source, {}, {});
        std::vector<MissedProblem> noMisses;
        PracticePlan plan = planner.plan(MasteryRecord{}, noMisses, ShownProblems{}, 10, kToday);
        plan.problems.resize(4);
        for (const Skill skill : kAllSkills) {
            EXPECT_GT(countExercising(plan, skill), 0) << "seed " << seed << ": " << wordOf(skill);
        }
    }
}

TEST(PracticePlannerTest, EveryProblemIsWithinTheSettingsAndASkillTheyCannotGiveIsLeftOut) {
    struct Case {
        std::string what;
        ProblemSettings settings;
        std::vector<Skill> leftOut;
    };
    ProblemSettings addOnly;
    addOnly.operations = Operations::kAddOnly;
    ProblemSettings noNegative;
    noNegative.noNegative = true;
    noNegative.operations = Operations::kSubtractOnly;
    ProblemSettings narrow;
    narrow.low = 3;
    narrow.high = 7;
    ProblemSettings ones;
    ones.high = 1;
    const Case cases[] = {
        {"the standard settings", {}, {}},
        {"additions only", addOnly, {Skill::kBorrowing, Skill::kNegativeResult}},
        {"subtractions, none below zero", noNegative, {Skill::kCarrying, Skill::kNegativeResult}},
        {"numbers from 3 to 7", narrow, {}},
        {"ones only",
         ones,
         {Skill::kLikeDenominators, Skill::kUnlikeDenominators, Skill::kBorrowing, Skill::kCarrying,
          Skill::kNegativeResult, Skill::kLowestTerms}},
    };
    for (const Case& c : cases) {
        RandomSource source;
        source.seed(5);
        PracticePlanner planner(source, c.settings, {});
        EXPECT_EQ(planner.leftOut(), c.leftOut) << c.what;
        MasteryRecord learner = learnerMissing({{Skill::kBorrowing, 10},
                                                {Skill::kNegativeResult, 10},
                                                {Skill::kCarrying, 10},
                                                {Skill::kLikeDenominators, 6}});
        std::vector<MissedProblem> noMisses;
        for (int test = 0; test < 5; ++test) {
            const PracticePlan plan = planner.plan(learner, noMisses, ShownProblems{}, 10, kToday);
            ASSERT_EQ(plan.problems.size(), 10U);
            for (const FocusSkill& focus : plan.focus) {
                EXPECT_EQ(std::count(c.leftOut.begin(), c.leftOut.end(), focus.skill), 0)
                    << c.what << ": " << wordOf(focus.skill);
            }
            for (const PlannedProblem& planned : plan.problems) {
                const Problem& problem = planned.problem;
                const std::string text(problemText(problem));
                EXPECT_TRUE(drawable(problem.first, c.settings) &&
                            drawable(problem.second, c.settings))
                    << c.what << ": " << text;
                EXPECT_TRUE(c.settings.operations == Operations::kBoth ||
                            (problem.operation == Operation::kAdd) ==
                                (c.settings.operations == Operations::kAddOnly))
                    << c.what << ": " << text;
                EXPECT_FALSE(c.settings.noNegative && answerOf(problem).numerator < 0)
                    << c.what << ": " << text;
            }
        }
    }
}

TEST(PracticePlannerTest, TheSameSeedAndLevelsGiveTheSameProblems) {
    const MasteryRecord learner = learnerMissing({{Skill::kBorrowing, 10}, {Skill::kCarrying, 5}});
    const auto problemsFrom = [&learner](std::uint32_t seed) {
        RandomSource source;
        source.seed(seed);
        PracticePlanner planner(source, {}, {});
        std::vector<std::string> texts;
        for (int test = 0; test < 3; ++test) {
            std::vector<MissedProblem> noMisses;
            for (const PlannedProblem& planned :
                 planner.plan(learner, noMisses, ShownProblems{}, 10, kToday).problems) {
                texts.emplace_back(problemText(planned.problem));
            }
        }
        return texts;
    };
    EXPECT_EQ(problemsFrom(42), problemsFrom(42));
    EXPECT_NE(problemsFrom(42), problemsFrom(43));
}

// Misses of an earlier day are due and come back first, the oldest first;
// one of today waits, unless the skill chosen for a problem is of its kind.
TEST(PracticePlannerTest, OpenMissesComeBackWhenDueWithNewNumbersOfTheirKind) {
    const Fraction first{13, 4};  // 3 1/4 - 1 3/4 borrows
    const Fraction second{7, 4};
    const auto missesOn = [&](const std::string& day) {
        std::vector<MissedProblem> misses;
        for (std::int64_t place = 1; place <= 3; ++place) {
            misses.push_back({first, '-', second, {day + "T14:00:00+00:00", place, 7U}});
        }
        return misses;
    };
    RandomSource source;
    PracticePlanner planner(source, {}, {});
    std::vector<MissedProblem> yesterday = missesOn("2026-12-14");
    const MasteryRecord carryingWeak = learnerMissing({{Skill::kCarrying, 10}});
    const PracticePlan plan = planner.plan(carryingWeak, yesterday, ShownProblems{}, 10, kToday);
    EXPECT_TRUE(yesterday.empty());
    ASSERT_EQ(plan.problems.size(), 10U);
    for (std::size_t i = 0; i < 3; ++i) {
        const PlannedProblem& planned = plan.problems[i];
        ASSERT_TRUE(planned.forMiss);
        EXPECT_EQ(planned.forMiss->place, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(signOf(planned.problem.operation), '-');
        EXPECT_EQ(skillsOf(planned.problem), skillsOf(first, '-', second));
        EXPECT_NE(answerOf(planned.problem), exactResult(first, '-', second));
    }
    EXPECT_GE(countExercising(plan, Skill::kCarrying), 6);

    std::vector<MissedProblem> today = missesOn("2026-12-15");
    planner.plan(carryingWeak, today, ShownProblems{}, 10, kToday);
    EXPECT_EQ(today.size(), 3U);  // carrying's problems never borrow
    planner.plan(learnerMissing({{Skill::kBorrowing, 10}}), today, ShownProblems{}, 10, kToday);
    EXPECT_TRUE(today.empty());
}

// A mastered skill comes back on the day its delayed check is due, and not
// before, while another skill still needs work.
TEST(PracticePlannerTest, AMasteredSkillComesBackWhenItsCheckIsDue) {
    MasteryRecord learner;
    const std::int32_t monday = 20801;  // 2026-12-14
    for (const Skill skill : kAllSkills) {
        for (int answer = 0; answer < 6; ++answer) {
            // Borrowing learnt here, after a miss; carrying never right.
            const bool right =
                skill == Skill::kCarrying ? false : skill != Skill::kBorrowing || answer > 0;
            learner.add({only(skill), right ? only(skill) : SkillSet{}},
                        {std::int64_t{20261214140000}, static_cast<std::uint32_t>(answer), monday});
        }
    }
    const SkillLevel borrowing = learner.levelOf(Skill::kBorrowing);
    ASSERT_EQ(borrowing.level, Level::kMastered);
    ASSERT_EQ(borrowing.dueDay, monday + 1);
    const auto borrowingProblems = [&learner](std::int64_t day) {
        RandomSource source;
        source.seed(3);
        PracticePlanner planner(source, {}, {});
        std::vector<MissedProblem> noMisses;
        return countExercising(planner.plan(learner, noMisses, ShownProblems{}, 10, day),
                               Skill::kBorrowing);
    };
    EXPECT_EQ(borrowingProblems(monday), 0);
    EXPECT_GE(borrowingProblems(monday + 1), 3);
}

TEST(PracticePlannerTest, KeepsToTheTeachersSkillsAndLevel) {
    const MasteryRecord learner = learnerMissing(
        {{Skill::kBorrowing, 10}, {Skill::kCarrying, 2}, {Skill::kUnlikeDenominators, 10}});
    RandomSource source;
    // Carrying is familiar: done, for a goal of familiar.
    PracticePlanner planner(source, {}, {{Skill::kCarrying, Skill::kBorrowing}, Level::kFamiliar});
    std::vector<MissedProblem> noMisses;
    const PracticePlan plan = planner.plan(learner, noMisses, ShownProblems{}, 10, kToday);
    EXPECT_EQ(plan.focus, (std::vector<FocusSkill>{{Skill::kBorrowing, Level::kPractising}}));
    EXPECT_GE(countExercising(plan, Skill::kBorrowing), 8);

    PracticePlanner done(source, {}, {{Skill::kCarrying}, Level::kFamiliar});
    const PracticePlan fresh = done.plan(learner, noMisses, ShownProblems{}, 10, kToday);
    EXPECT_TRUE(fresh.focus.empty());
    EXPECT_EQ(countExercising(fresh, Skill::kCarrying), 10);
    EXPECT_EQ(todayLine(fresh.focus, Level::kFamiliar), "Today: keeping familiar skills fresh\n");
}

TEST(PracticeTextTest, SaysWhatPracticeIsForAndWhatChanged) {
    EXPECT_EQ(todayLine({{Skill::kBorrowing, Level::kPractising},
                         {Skill::kUnlikeDenominators, Level::kFamiliar}},
                        Level::kMastered),
              "Today: borrowing (practising), different bottom numbers (familiar)\n");
    EXPECT_EQ(leftOutLine({}), "");
    EXPECT_EQ(leftOutLine({Skill::kCarrying}),
              "Left out of practice: carrying (these settings never give it)\n");
    EXPECT_EQ(leftOutLine({Skill::kBorrowing, Skill::kNegativeResult}),
              "Left out of practice: borrowing, answers below zero (these settings never "
              "give them)\n");
}

// A first answer that counts for the skills given, right or missed (a right
// answer counts right for lowest terms too).
FirstAnswer answerTo(std::initializer_list<Skill> skills, Verdict verdict) {
    FirstAnswer answer;
    for (const Skill skill : skills) {
        answer.counted.add(skill);
    }
    if (verdict == Verdict::kRight) {
        answer.counted.add(Skill::kLowestTerms);
        answer.right = answer.counted;
    }
    return answer;
}

// The lines after a practice test: only the skills that changed, in plain
// words with how many of the latest answers were right, at most three lines,
// and nothing a C locale cannot show.
TEST(PracticeTextTest, TellsWhatChangedInPlainWords) {
    MasteryRecord record;
    for (int i = 0; i < 8; ++i) {
        record.add(answerTo({Skill::kBorrowing}, Verdict::kRight));
    }
    for (int i = 0; i < 4; ++i) {
        record.add(answerTo({Skill::kBorrowing}, Verdict::kWrong));
    }
    SkillLevels before{};
    EXPECT_EQ(levelChangeLines(before, record),
              "borrowing: now practising, 6 of your last 10 right\n"
              "lowest terms: now mastered, 8 of 8 right so far\n");
    // A level that falls says so; fewer than ten answers are counted as such.
    before.at(static_cast<std::size_t>(Skill::kBorrowing)) = {Level::kMastered, 9};
    before.at(static_cast<std::size_t>(Skill::kLowestTerms)) = {Level::kFamiliar, 10};
    record.add(answerTo({Skill::kCarrying, Skill::kWholeNumberResult}, Verdict::kWrong));
    EXPECT_EQ(levelChangeLines(before, record),
              "borrowing: back to practising, 6 of your last 10 right\n"
              "carrying: now practising, 0 of 1 right so far\n"
              "And 2 more skills changed too.\n");
    EXPECT_EQ(levelChangeLines(record.levels(), record), "");
    // Past three changes: two, and how many more.
    record.add(answerTo({Skill::kLikeDenominators, Skill::kNegativeResult}, Verdict::kRight));
    const std::string many = levelChangeLines(before, record);
    EXPECT_EQ(many,
              "same bottom numbers: now practising, 1 of 1 right so far\n"
              "borrowing: back to practising, 6 of your last 10 right\n"
              "And 4 more skills changed too.\n");
    // The skills the test was for come first.
    EXPECT_TRUE(levelChangeLines(before, record, {{Skill::kLowestTerms, Level::kFamiliar}})
                    .starts_with("lowest terms: now mastered, 9 of 9 right so far\n"))
        << levelChangeLines(before, record, {{Skill::kLowestTerms, Level::kFamiliar}});
    EXPECT_EQ(std::count_if(many.begin(), many.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
              0);
}

// A skill has one name for the learner: Today, the line on what the
// settings never give and the level lines all say it the same way.
TEST(PracticeTextTest, NamesEachSkillTheSameWayInEveryLine) {
    for (const Skill skill : kAllSkills) {
        MasteryRecord record;
        record.add(answerTo({skill}, Verdict::kWrong));
        const std::string changed = levelChangeLines(SkillLevels{}, record);
        const std::string name = changed.substr(0, changed.find(':'));
        EXPECT_EQ(todayLine({{skill, Level::kPractising}}, Level::kMastered),
                  "Today: " + name + " (practising)\n");
        EXPECT_EQ(leftOutLine({skill}),
                  "Left out of practice: " + name + " (these settings never give it)\n");
    }
}

// So is the line on what the settings never give, which names up to every
// skill but two (--range 7-7): one line unless a width is given.
TEST(PracticeTextTest, LeftOutIsWrappedAtTheTerminalWidth) {
    const std::vector<Skill> leftOut = {Skill::kLikeDenominators, Skill::kUnlikeDenominators,
                                        Skill::kBorrowing,        Skill::kCarrying,
                                        Skill::kNegativeResult,   Skill::kLowestTerms};
    const std::string oneLine = leftOutLine(leftOut);
    EXPECT_EQ(std::count(oneLine.begin(), oneLine.end(), '\n'), 1);
    EXPECT_EQ(leftOutLine(leftOut, 80),
              "Left out of practice: same bottom numbers, different bottom numbers, borrowing,\n"
              "       carrying, answers below zero, lowest terms (these settings never give\n"
              "       them)\n");
}

// "Today:" broken between words at the width given, never inside one.
TEST(PracticeTextTest, TodayIsWrappedAtTheTerminalWidth) {
    const std::vector<FocusSkill> focus = {{Skill::kWholeNumberOperand, Level::kNotStarted},
                                           {Skill::kUnlikeDenominators, Level::kPractising},
                                           {Skill::kLowestTerms, Level::kPractising},
                                           {Skill::kNegativeResult, Level::kFamiliar}};
    const std::string oneLine = todayLine(focus, Level::kMastered);
    EXPECT_EQ(std::count(oneLine.begin(), oneLine.end(), '\n'), 1);
    EXPECT_GT(oneLine.size(), 81U);
    EXPECT_EQ(todayLine(focus, Level::kMastered, 80),
              "Today: problems with a whole number (not started), different bottom numbers\n"
              "       (practising), lowest terms (practising), answers below zero (familiar)\n");
    const std::string narrow = todayLine(focus, Level::kMastered, 40);
    std::istringstream lines(narrow);
    std::string unbroken;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 40U) << line;
        if (!unbroken.empty()) {
            unbroken += ' ';
        }
        unbroken.append(line, line.find_first_not_of(' '));
    }
    EXPECT_EQ(unbroken + "\n", oneLine);
}

}  // namespace
}  // namespace mixdrill
