#include "progress/skill_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mixdrill {
namespace {

ProblemLine answer(std::string_view verdict, const std::vector<std::string_view>& skills,
                   std::string_view problem = "1/2  +  1/3", std::string_view mistake = "",
                   bool review = false) {
    ProblemLine view;
    view.learner = "Ada";
    view.testStart = "2026-12-07T14:00:00+00:00";
    view.problem = problem;
    view.verdict = verdictNamed(verdict).value();
    view.mistake = mistakeNamed(mistake).value();
    for (const std::string_view skill : skills) {
        view.skills.add(skillNamed(skill).value());
    }
    view.review = review;
    return view;
}

TEST(SkillStatsTest, CountsFirstAnswersOnly) {
    SkillStats stats;
    stats.add(answer("right", {"regrouping", "unlike denominators"}));
    stats.add(answer("wrong", {"regrouping"}, "3 1/4  -  1 3/4", "no regrouping"));
    stats.add(answer("right value wrong form", {"unlike denominators"}, "1/2  +  1/6"));
    // Neither a review try nor a reply that was not a number tells of a skill.
    stats.add(answer("right", {"regrouping"}, "3 1/4  -  1 3/4", "", true));
    stats.add(answer("not a number", {"regrouping"}, "3 1/4  -  1 3/4"));

    EXPECT_EQ(stats.answers(), 3);
    const auto skills = stats.skills();
    ASSERT_EQ(skills.size(), 2U);
    EXPECT_EQ(skills[0].first, "regrouping");
    EXPECT_EQ(skills[0].second.answers, 2);
    EXPECT_EQ(skills[0].second.right, 1);
    EXPECT_EQ(skills[1].first, "unlike denominators");
    EXPECT_EQ(skills[1].second.accuracy(), 50);
    EXPECT_EQ(stats.topMistakes(3), (std::vector<SkillStats::Counted>{{"no regrouping", 1}}));
    // A right value in the wrong form is missed, as the grade has it.
    EXPECT_EQ(stats.mostMissed(3),
              (std::vector<SkillStats::Counted>{{"1/2  +  1/6", 1}, {"3 1/4  -  1 3/4", 1}}));
}

TEST(SkillStatsTest, TheWeakestIsTheLeastAccurateThenTheMostAnswered) {
    struct Case {
        std::vector<std::pair<std::string_view, bool>> answers;  // skill, right
        std::string_view weakest;
    };
    // Two skills, kA before kB in byte order.
    constexpr std::string_view kA = "like denominators";
    constexpr std::string_view kB = "regrouping";
    const std::vector<Case> cases = {
        {{{kA, true}, {kB, false}}, kB},
        {{{kA, false}, {kB, false}, {kB, false}}, kB},  // both 0%: more answers
        {{{kB, false}, {kA, false}}, kA},               // a full tie: by name
        {{{kA, true}, {kA, true}, {kA, false}, {kB, true}, {kB, false}}, kB},  // 67% > 50%
        {{}, ""},
    };
    for (const auto& [answers, weakest] : cases) {
        SkillStats stats;
        for (const auto& [skill, right] : answers) {
            stats.add(answer(right ? "right" : "wrong", {skill}));
        }
        const auto found = stats.weakest();
        EXPECT_EQ(found ? found->first : std::string(), weakest);
    }
}

TEST(SkillStatsTest, MissedProblemsTakeAFixedAmountOfMemory) {
    SkillStats stats;
    // One problem missed 40 times among 1000 others missed once each: more
    // than a 64th of all misses, so it is never let go.
    std::vector<std::string> problems;
    problems.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        problems.push_back(std::to_string(i) + "/7  +  1/2");
    }
    for (int i = 0; i < 1000; ++i) {
        stats.add(answer("wrong", {"unlike denominators"}, problems[static_cast<std::size_t>(i)]));
        if (i % 25 == 0) {
            stats.add(answer("wrong", {"unlike denominators"}, "2 1/3  -  1 1/2"));
        }
    }
    const auto missed = stats.mostMissed(1000);
    EXPECT_LE(missed.size(), 64U);
    ASSERT_FALSE(missed.empty());
    EXPECT_EQ(missed.front().first, "2 1/3  -  1 1/2");
    EXPECT_GE(missed.front().second, 40);
}

}  // namespace
}  // namespace mixdrill
