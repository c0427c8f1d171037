#include "history/skill_weeks.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "progress/html_report.h"
#include "records/local_time.h"

namespace mixdrill {
namespace {

TEST(SkillWeeksTest, ADayNumberIsItsDateAgain) {
    // Covers about 2,190 years either side of 1970; the first failure ends the test and prints its
    // day number.
    for (std::int64_t days = -800000; days <= 800000; days += 37) {
        const LocalTime date = dayAfterEpoch(days);
        ASSERT_TRUE(isCalendarDay(date.year, date.month, date.day)) << days;
        ASSERT_EQ(date.daysSinceEpoch(), days) << date.dateText();
    }
    EXPECT_EQ(dayAfterEpoch(0).dateText(), "1970-01-01");
    EXPECT_EQ(dayAfterEpoch(LocalTime{2024, 2, 29}.daysSinceEpoch()).dateText(), "2024-02-29");
    // Day numbers below zero count back from the epoch.
    EXPECT_EQ(dayAfterEpoch(-1).dateText(), "1969-12-31");
}

// An answer of `skill`, right or not, in a test started on the day given.
ProblemLine answerOn(LocalTime day, bool right, Skill skill) {
    ProblemLine line;
    line.learner = "Ada";
    line.testStart = "x";
    // Only the day, verdict and skill differ between lines, so the week can come from nothing else
    // here.
    line.started = day;
    line.problem = "1/2  +  1/3";
    line.verdict = right ? Verdict::kRight : Verdict::kWrong;
    line.skills.add(skill);
    return line;
}

// Weeks run Monday to Sunday: Sunday 13 December 2026 ends the week of the
// 7th, Monday the 14th begins the next.
TEST(SkillWeeksTest, AnAnswerFallsInTheWeekOfItsTestsDay) {
    LearnerStats stats;
    const LocalTime monday{2026, 12, 7, 9};
    const LocalTime sunday{2026, 12, 13, 23, 59};
    // One minute after `sunday`, yet in another week.
    const LocalTime nextMonday{2026, 12, 14, 0, 0};
    for (int i = 0; i < 6; ++i) {
        // Three right on Monday, then three wrong on Sunday: 3 of 6, the 50% expected in the page.
        stats.weeks.add(answerOn(i < 3 ? monday : sunday, i < 3, Skill::kBorrowing));
        stats.skills.add(answerOn(i < 3 ? monday : sunday, i < 3, Skill::kBorrowing));
    }
    stats.weeks.add(answerOn(nextMonday, true, Skill::kBorrowing));
    stats.weeks.add(answerOn(nextMonday, true, Skill::kCarrying));
    stats.skills.add(answerOn(nextMonday, true, Skill::kBorrowing));
    stats.skills.add(answerOn(nextMonday, true, Skill::kCarrying));
    ASSERT_EQ(stats.weeks.weeks().size(), 2U);
    // A week's key is the day number of its Monday, without the hour.
    EXPECT_EQ(stats.weeks.weeks().begin()->first, monday.daysSinceEpoch());
    const auto& borrowing =
        stats.weeks.weeks().begin()->second[static_cast<std::size_t>(Skill::kBorrowing)];
    // Were next Monday's right answer counted here too, this would be 4 of 7.
    EXPECT_EQ(borrowing, (SkillStats::Tally{.answers = 6, .right = 3}));

    std::ostringstream page;
    writeSkillWeeks(page, stats);
    const std::string table = page.str();
    EXPECT_NE(table.find("<th>week of 2026-12-07</th><th>week of 2026-12-14</th>"),
              std::string::npos)
        << table;
    // Weakest first, as the bars; a week without answers in a skill is empty.
    EXPECT_NE(table.find("<tr><td>borrowing</td><td class=\"number low\">50% of 6</td>"
                         "<td class=\"number few\">100% of 1</td></tr>"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("<tr><td>carrying</td><td></td><td class=\"number few\">100% of 1</td>"),
              std::string::npos)
        << table;

    std::ostringstream none;
    // With no answers there is not even an empty table.
    writeSkillWeeks(none, LearnerStats{});
    EXPECT_EQ(none.str(), "");
}

// Tests in any order of days, over more weeks than a year has, weeks that
// lie 64 apart among them: each answer still lands in its own week, through
// copies and moves made along the way.
TEST(SkillWeeksTest, AnswersInAnyOrderOfWeeksLandInTheirOwn) {
    constexpr std::int64_t kWeeks = 150;
    const std::int64_t firstMonday = LocalTime{2024, 1, 1}.daysSinceEpoch();
    SkillWeeks weeks;
    std::map<std::int64_t, std::int64_t> expected;
    for (std::int64_t i = 0; i < 3 * kWeeks; ++i) {
        const std::int64_t week = (i * 67) % kWeeks;  // 67 and 150 share no factor
        const std::int64_t monday = firstMonday + 7 * week;
        for (int answer = 0; answer < 1 + week % 3; ++answer) {
            weeks.add(answerOn(dayAfterEpoch(monday + i % 7), true, Skill::kCarrying));
            ++expected[monday];
        }
        if (i == kWeeks) {
            const SkillWeeks copy = weeks;
            weeks = copy;
        }
        if (i == 2 * kWeeks) {
            SkillWeeks moved = std::move(weeks);
            weeks = std::move(moved);
        }
    }
    ASSERT_EQ(weeks.weeks().size(), expected.size());
    for (const auto& [monday, tallies] : weeks.weeks()) {
        EXPECT_EQ(tallies[static_cast<std::size_t>(Skill::kCarrying)].answers, expected[monday])
            << dayAfterEpoch(monday).dateText();
    }
}

}  // namespace
}  // namespace mixdrill
