/*
 * Checks how a learner's answers turn into a level for each skill. Short helpers build answers and
 * string them into histories; a MasteryRecord takes them in, and its levels, answer counts, stuck
 * mark and next check day are compared with tables of expected values. The first histories rely
 * only on the order in which answers are added. Later ones give each answer a time, to test
 * ordering, merging and the checks that fall on later days.
 */
#include "problems/mastery.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "problems/first_answer.h"

namespace mixdrill {
namespace {

SkillSet skillsIn(std::initializer_list<Skill> skills) {
    SkillSet set;
    for (const Skill skill : skills) {
        set.add(skill);
    }
    return set;
}

// These sets leave out lowest terms even where a case expects a count for it: that skill is
// credited by firstAnswerOf, from the problem and the mistakes.
const SkillSet kBorrowUnlike = skillsIn({Skill::kBorrowing, Skill::kUnlikeDenominators});
const SkillSet kLike = skillsIn({Skill::kLikeDenominators});
const SkillSet kNegativeUnlike = skillsIn({Skill::kNegativeResult, Skill::kUnlikeDenominators});

// 1/4 + 1/4 = 1/2: its answer must be brought to lowest terms.
const Problem kReduces{{1, 4}, Operation::kAdd, {1, 4}};

// Goes through firstAnswerOf, so the credit rule itself is under test and not just the record. The
// skills are the caller's choice and need not be those of kReduces, which serves every case
// because its answer, 2/4, has to be reduced. value() throws if the verdict yields no first
// answer, which ends the test that asked for it.
FirstAnswer credited(SkillSet skills, Verdict verdict, const MistakeList& mistakes) {
    return firstAnswerOf(kReduces, skills, verdict, mistakes, {}).value();
}
FirstAnswer right(SkillSet skills) {
    return credited(skills, Verdict::kRight, {});
}
// With no mistakes given, this is a miss without a named cause, which is charged to every skill in
// the set.
FirstAnswer wrong(SkillSet skills, std::initializer_list<Mistake> mistakes = {}) {
    return credited(skills, Verdict::kWrong, MistakeList(mistakes));
}
// The value is right and only the way it is written is at fault, so the problem's own skills are
// still credited.
FirstAnswer wrongForm(SkillSet skills, Mistake form) {
    return credited(skills, Verdict::kRightValueWrongForm, {form});
}

// No times are passed, so each history must be listed oldest answer first.
SkillLevels levelsFrom(const std::vector<FirstAnswer>& answers) {
    MasteryRecord record;
    for (const FirstAnswer& answer : answers) {
        record.add(answer);
    }
    return record.levels();
}

// The count must not be negative: the cast to an unsigned size would turn -1 into an enormous
// length.
std::vector<FirstAnswer> repeated(int times, const FirstAnswer& answer) {
    return std::vector<FirstAnswer>(static_cast<std::size_t>(times), answer);
}

// Keeps the order of the parts and of the answers within each, as the order stands for time in the
// histories built from it.
std::vector<FirstAnswer> joined(std::initializer_list<std::vector<FirstAnswer>> parts) {
    std::vector<FirstAnswer> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// What one skill should show after a history. The count covers only answers credited to or charged
// against that skill, so two skills of the same problem can differ in it.
struct Expected {
    Skill skill;
    Level level;
    int answers;
};

// Each case lists just the skills it is about. Take one miss named kNoRegrouping on a borrowing
// problem with unlike denominators, then four right answers. Borrowing has seen 1 + 4 = 5 answers,
// one of them missed, and is familiar. Unlike denominators was not charged for the miss, so it has
// four answers, all right, and is mastered. A fifth right answer brings borrowing to mastered as
// well. After twenty misses, five right answers reach familiar and the sixth reaches mastered.
TEST(MasteryTest, LevelsFollowTheCreditRuleAndTheRecentAnswers) {
    struct Case {
        std::string what;
        std::vector<FirstAnswer> answers;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"no answers yet",
         {},
         {{Skill::kBorrowing, Level::kNotStarted, 0},
          {Skill::kLowestTerms, Level::kNotStarted, 0}}},
        {"a named mistake counts against its skill alone",
         {wrong(kBorrowUnlike, {Mistake::kNoRegrouping})},
         {{Skill::kBorrowing, Level::kPractising, 1},
          {Skill::kUnlikeDenominators, Level::kNotStarted, 0},
          {Skill::kLowestTerms, Level::kNotStarted, 0}}},
        {"a miss with no named mistake counts against every skill of the problem",
         {wrong(kBorrowUnlike)},
         {{Skill::kBorrowing, Level::kPractising, 1},
          {Skill::kUnlikeDenominators, Level::kPractising, 1},
          {Skill::kLikeDenominators, Level::kNotStarted, 0},
          {Skill::kLowestTerms, Level::kNotStarted, 0}}},
        {"a mistake naming a skill the problem lacks names none",
         {wrong(kBorrowUnlike, {Mistake::kWrongSign})},
         {{Skill::kBorrowing, Level::kPractising, 1},
          {Skill::kUnlikeDenominators, Level::kPractising, 1},
          {Skill::kNegativeResult, Level::kNotStarted, 0}}},
        {"a form error counts under lowest terms, the value for the problem's skills",
         repeated(9, wrongForm(kLike, Mistake::kNotLowestTerms)),
         {{Skill::kLikeDenominators, Level::kMastered, 9},
          {Skill::kLowestTerms, Level::kPractising, 9}}},
        {"a form mistake beside a mistake of value counts under lowest terms too",
         {wrong(kNegativeUnlike, {Mistake::kWrongSign, Mistake::kNotLowestTerms})},
         {{Skill::kNegativeResult, Level::kPractising, 1},
          {Skill::kUnlikeDenominators, Level::kNotStarted, 0},
          {Skill::kLowestTerms, Level::kPractising, 1}}},
        {"right answers count for lowest terms; four right from the start is mastered",
         repeated(4, right(kLike)),
         {{Skill::kLikeDenominators, Level::kMastered, 4},
          {Skill::kLowestTerms, Level::kMastered, 4}}},
        {"two or three right is familiar",
         repeated(3, right(kLike)),
         {{Skill::kLikeDenominators, Level::kFamiliar, 3}}},
        {"one right is still practising",
         repeated(1, right(kLike)),
         {{Skill::kLikeDenominators, Level::kPractising, 1}}},
        {"after a miss, four right is familiar",
         joined(
             {{wrong(kBorrowUnlike, {Mistake::kNoRegrouping})}, repeated(4, right(kBorrowUnlike))}),
         {{Skill::kBorrowing, Level::kFamiliar, 5},
          {Skill::kUnlikeDenominators, Level::kMastered, 4}}},
        {"after a miss, five right in a row is mastered",
         joined(
             {{wrong(kBorrowUnlike, {Mistake::kNoRegrouping})}, repeated(5, right(kBorrowUnlike))}),
         {{Skill::kBorrowing, Level::kMastered, 6},
          {Skill::kUnlikeDenominators, Level::kMastered, 5}}},
        {"a miss after mastery counts",
         joined(
             {repeated(4, right(kBorrowUnlike)), {wrong(kBorrowUnlike, {Mistake::kNoRegrouping})}}),
         {{Skill::kBorrowing, Level::kFamiliar, 5},
          {Skill::kUnlikeDenominators, Level::kMastered, 4}}},
        {"many misses long ago give way to six right in a row",
         joined({repeated(20, wrong(kLike)), repeated(6, right(kLike))}),
         {{Skill::kLikeDenominators, Level::kMastered, 26}}},
        {"five right after many misses is not yet mastered",
         joined({repeated(20, wrong(kLike)), repeated(5, right(kLike))}),
         {{Skill::kLikeDenominators, Level::kFamiliar, 25}}},
    };
    for (const Case& c : cases) {
        const SkillLevels levels = levelsFrom(c.answers);
        for (const Expected& expected : c.expected) {
            // The skill's enumerator value is its index here, so the levels must be stored in the
            // order in which Skill declares its values.
            const SkillLevel& got = levels.at(static_cast<std::size_t>(expected.skill));
            EXPECT_EQ(got.level, expected.level) << c.what << ": " << wordOf(expected.skill);
            EXPECT_EQ(got.answers, expected.answers) << c.what << ": " << wordOf(expected.skill);
        }
    }
}

// Whether a mistake names a skill depends on the problem's set. kPartsSeparately names whichever
// denominator skill is present, like or unlike, and nothing if there is neither. The three
// mistakes of form name lowest terms although the set does not hold it. A mistake that names no
// skill gives nullopt.
TEST(MasteryTest, EachMistakeNamesItsSkillWhereTheProblemHasIt) {
    struct Case {
        Mistake mistake;
        SkillSet problem;
        std::optional<Skill> named;
    };
    const SkillSet borrowLike = skillsIn({Skill::kBorrowing, Skill::kLikeDenominators});
    const Case cases[] = {
        {Mistake::kNoRegrouping, kBorrowUnlike, Skill::kBorrowing},
        {Mistake::kNoRegrouping, kLike, std::nullopt},
        {Mistake::kNoCommonDenominator, kBorrowUnlike, Skill::kUnlikeDenominators},
        {Mistake::kNoCommonDenominator, borrowLike, std::nullopt},
        {Mistake::kWrongSign, kNegativeUnlike, Skill::kNegativeResult},
        {Mistake::kWrongSign, kBorrowUnlike, std::nullopt},
        {Mistake::kPartsSeparately, borrowLike, Skill::kLikeDenominators},
        {Mistake::kPartsSeparately, kBorrowUnlike, Skill::kUnlikeDenominators},
        {Mistake::kPartsSeparately, skillsIn({Skill::kWholeNumberOperand}), std::nullopt},
        {Mistake::kNotLowestTerms, kLike, Skill::kLowestTerms},
        {Mistake::kImproperFraction, kLike, Skill::kLowestTerms},
        {Mistake::kWholeAsFraction, kLike, Skill::kLowestTerms},
        {Mistake::kWholePartsOnly, kBorrowUnlike, std::nullopt},
        {Mistake::kNone, kBorrowUnlike, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skillNamedBy(c.mistake, c.problem), c.named) << wordOf(c.mistake);
    }
}

// The latest answers decide by their time, whatever order they are added
// in; answers of the same time keep the order added, and a class's record
// merged from its learners' is the record of all their answers.
TEST(MasteryTest, TheLatestAnswersByTimeDecideInAnyOrder) {
    const FirstAnswer missed = wrong(kBorrowUnlike, {Mistake::kNoRegrouping});
    const FirstAnswer hit = right(kBorrowUnlike);
    // One test a day: the start time is the day in seconds, the place orders the answers within
    // that test, and the last member is the plain day number that due dates are counted in.
    const auto at = [](int day, int place) {
        return AnswerTime{std::int64_t{day} * 86400, static_cast<std::uint32_t>(place), day};
    };
    // Hits and misses alternate here, so a record that trusted the order of arrival would see a
    // mixed run and not ten misses followed by ten hits.
    std::vector<std::pair<FirstAnswer, AnswerTime>> given;
    for (int place = 1; place <= 10; ++place) {
        given.emplace_back(missed, at(1, place));  // an older test's misses
        given.emplace_back(hit, at(2, place));     // all right the day after
    }
    MasteryRecord inOrder;
    MasteryRecord newerFirst;
    // Two passes over the same list add all of day 1 (started at 86400) before all of day 2, which
    // gives the reference record in true time order.
    for (const auto& [answer, when] : given) {
        if (when.started == 86400) {
            inOrder.add(answer, when);
        }
    }
    for (const auto& [answer, when] : given) {
        if (when.started != 86400) {
            inOrder.add(answer, when);
        }
    }
    // Walking backwards adds place 10 before place 1, and the day 2 hit before the day 1 miss at
    // each place.
    for (auto it = given.rbegin(); it != given.rend(); ++it) {
        newerFirst.add(it->first, it->second);
    }
    // All 20 answers count. The skill was missed before it was mastered on day 2, so its check
    // falls one day later, on day 3.
    EXPECT_EQ(inOrder.levelOf(Skill::kBorrowing), (SkillLevel{Level::kMastered, 20, false, 3}));
    EXPECT_EQ(newerFirst.levels(), inOrder.levels());
    EXPECT_EQ(newerFirst.recentRight(Skill::kBorrowing), 10);

    MasteryRecord first;
    MasteryRecord second;
    for (int place = 1; place <= 10; ++place) {
        first.add(hit, at(1, place));
        second.add(missed, at(3, place));
    }
    // The record with the later misses is merged first. If merging merely appended, the day 1 hits
    // would come last and the skill would look mastered; ordered by time, the ten misses of day 3
    // are the latest, so the level is practising and none of the recent answers is right.
    MasteryRecord merged;
    merged.merge(second);
    merged.merge(first);
    EXPECT_EQ(merged.levelOf(Skill::kBorrowing),
              (SkillLevel{Level::kPractising, 20, false, std::nullopt}));
    EXPECT_EQ(merged.recentRight(Skill::kBorrowing), 0);

    // One miss and then five right is mastered only if the miss stays in front, so this fails if
    // answers of equal time are reordered. The further miss must likewise land at the end, where
    // it lowers the level to familiar.
    MasteryRecord sameTime;
    sameTime.add(missed, AnswerTime::now());
    for (int i = 0; i < 5; ++i) {
        sameTime.add(hit, AnswerTime::now());
    }
    EXPECT_EQ(sameTime.levelOf(Skill::kBorrowing).level, Level::kMastered);
    sameTime.add(missed, AnswerTime::now());  // after the others
    EXPECT_EQ(sameTime.levelOf(Skill::kBorrowing).level, Level::kFamiliar);
}

// Every level must survive the trip to its word and back. Three of the words are also pinned
// literally, since a round trip alone would still pass if a word were changed. An unknown word
// gives nullopt and not a default level.
TEST(MasteryTest, LevelWordsReadBack) {
    for (const Level level : {Level::kNotStarted, Level::kPractising, Level::kFamiliar,
                              Level::kMastered, Level::kKept}) {
        EXPECT_EQ(levelNamed(levelWord(level)), level);
    }
    EXPECT_EQ(levelWord(Level::kNotStarted), "not started");
    EXPECT_EQ(levelWord(Level::kMastered), "mastered");
    EXPECT_EQ(levelWord(Level::kKept), "kept");
    EXPECT_EQ(levelNamed("expert"), std::nullopt);
}

// Answers on days: (day after Monday 2026-12-14, right or missed), borrowing
// only.
struct DayAnswer {
    // An offset from kMonday below, with 0 for the Monday itself.
    int day;
    bool right;
};
std::vector<DayAnswer> times(int count, DayAnswer answer) {
    return std::vector<DayAnswer>(static_cast<std::size_t>(count), answer);
}
// Does for dated answers what joined does for undated ones; a part may be a single answer in
// braces.
std::vector<DayAnswer> then(std::initializer_list<std::vector<DayAnswer>> parts) {
    std::vector<DayAnswer> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The estimate over days: the delayed checks a mastered skill is due for,
// kept once it holds on them, a miss there taking it back into practice,
// and stuck after many answers with no gain.
TEST(MasteryTest, DelayedChecksKeepASkillAndManyMissesMarkItStuck) {
    // The base for both the answers' days and the expected due days: kMonday + 2 is a check due on
    // the Wednesday.
    constexpr std::int32_t kMonday = 20801;
    const DayAnswer r0{0, true};
    const DayAnswer w0{0, false};
    struct Case {
        std::string what;
        std::vector<DayAnswer> answers;
        SkillLevel expected;
    };
    // One miss and five right, all on Monday: six answers, mastered, with a check due on Tuesday.
    const std::vector<DayAnswer> learntMonday = then({{w0}, times(5, r0)});
    // Adds three right on Tuesday, three on Wednesday and one on Thursday to the six of Monday, 13
    // answers in all. After Tuesday's three the skill stands at familiar with no check due, and
    // only the full run makes it kept.
    const std::vector<DayAnswer> heldThreeDays =
        then({learntMonday, times(3, {1, true}), times(3, {2, true}), {{3, true}}});
    // The expected values are the level, the number of answers, the stuck mark and the day the
    // next check is due, if one is. The stuck mark appears at the fifteenth miss, not the
    // fourteenth. Two right answers do not lift it, as the level is still practising; after five
    // the level is familiar and the mark is gone.
    const Case cases[] = {
        {"never missed, four right: mastered, its check due once forgetting may have set in",
         times(4, r0),
         {Level::kMastered, 4, false, kMonday + 2}},
        {"never missed, and right on its check two days on: kept",
         then({times(4, r0), {{2, true}}}),
         {Level::kKept, 5, false, std::nullopt}},
        {"a miss on the delayed check takes it back into practice",
         then({times(4, r0), {{2, false}}}),
         {Level::kPractising, 5, false, std::nullopt}},
        {"learnt here, after a miss: mastered, its check due the next day",
         learntMonday,
         {Level::kMastered, 6, false, kMonday + 1}},
        {"learnt here, right on the first check: not kept yet",
         then({learntMonday, times(3, {1, true})}),
         {Level::kFamiliar, 9, false, std::nullopt}},
        {"learnt here, held on three days in a row: kept",
         heldThreeDays,
         {Level::kKept, 13, false, std::nullopt}},
        {"kept, then a miss: back to practice",
         then({heldThreeDays, {{3, false}}}),
         {Level::kPractising, 14, false, std::nullopt}},
        {"fourteen misses: not yet stuck",
         times(14, w0),
         {Level::kPractising, 14, false, std::nullopt}},
        {"fifteen misses: stuck", times(15, w0), {Level::kPractising, 15, true, std::nullopt}},
        {"stuck still after two right",
         then({times(15, w0), times(2, r0)}),
         {Level::kPractising, 17, true, std::nullopt}},
        {"no longer stuck once it rises to familiar",
         then({times(15, w0), times(5, r0)}),
         {Level::kFamiliar, 20, false, std::nullopt}},
    };
    const SkillSet borrowing = skillsIn({Skill::kBorrowing});
    for (const Case& c : cases) {
        MasteryRecord record;
        std::uint32_t place = 0;
        for (const DayAnswer& answer : c.answers) {
            // The answer is built directly from two sets, the skills it counts for and those it
            // got right, so no credit rule comes into play. The start time puts the day first and
            // the place second: the fifth answer of a case, given on day 2, gets 2 * 1000000 + 4 =
            // 2000004. This keeps the order right as long as a case has fewer than a million
            // answers.
            record.add({borrowing, answer.right ? borrowing : SkillSet{}},
                       {std::int64_t{answer.day} * 1000000 + place, place, kMonday + answer.day});
            ++place;
        }
        const SkillLevel got = record.levelOf(Skill::kBorrowing);
        // Comparing the words first makes a wrong level readable in the failure output; the full
        // comparison then covers the count, the stuck mark and the due day.
        EXPECT_EQ(levelWord(got.level), levelWord(c.expected.level)) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace mixdrill
