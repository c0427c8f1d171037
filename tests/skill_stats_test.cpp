#include "history/skill_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "progress/figures_text.h"

namespace mixdrill {
namespace {

// "3 1/4" as 13/4.
Fraction operandIn(std::string_view text) {
    const std::size_t space = text.find(' ');
    const std::string_view part = space == std::string_view::npos ? text : text.substr(space + 1);
    const int whole =
        space == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(0, space)));
    const std::size_t slash = part.find('/');
    if (slash == std::string_view::npos) {
        return {std::stoi(std::string(part)), 1};
    }
    const int top = std::stoi(std::string(part.substr(0, slash)));
    const int bottom = std::stoi(std::string(part.substr(slash + 1)));
    return {whole * bottom + top, bottom};
}

ProblemLine answer(std::string_view verdict, const std::vector<std::string_view>& skills,
                   std::string_view problem = "1/2  +  1/3",
                   const std::vector<std::string_view>& mistakes = {}, bool review = false) {
    ProblemLine view;
    view.learner = "Ada";
    view.testStart = "2026-12-07T14:00:00+00:00";
    view.problem = problem;
    const std::size_t sign = problem.find("  ");
    view.first = operandIn(problem.substr(0, sign));
    view.sign = problem[sign + 2];
    view.second = operandIn(problem.substr(sign + 5));
    view.verdict = verdictNamed(verdict).value();
    for (const std::string_view mistake : mistakes) {
        view.mistakes.add(mistakeNamed(mistake).value());
    }
    for (const std::string_view skill : skills) {
        view.skills.add(skillNamed(skill).value());
    }
    view.review = review;
    return view;
}

TEST(SkillStatsTest, CountsFirstAnswersOnly) {
    SkillStats stats;
    stats.add(answer("right", {"borrowing", "unlike denominators"}));
    stats.add(answer("wrong", {"borrowing"}, "3 1/4  -  1 3/4", {"no regrouping"}));
    stats.add(answer("wrong", {"unlike denominators"}, "1/2  +  1/6"));
    // Neither a review try nor a reply that was not a number tells of a skill.
    stats.add(answer("right", {"borrowing"}, "3 1/4  -  1 3/4", {}, true));
    stats.add(answer("not a number", {"borrowing"}, "3 1/4  -  1 3/4"));

    EXPECT_EQ(stats.answers(), 3);
    const auto skills = stats.skills();
    // 5/6 needs no reducing: writing in lowest terms is not counted.
    EXPECT_EQ(skills, (std::vector<SkillStats::Skill>{{"borrowing", {2, 1}},
                                                      {"unlike denominators", {2, 1}}}));
    // A wrong answer whose mistake has no name is counted all the same.
    EXPECT_EQ(stats.topMistakes(3),
              (std::vector<SkillStats::Counted>{{"no regrouping", 1}, {"other wrong answers", 1}}));
    // Each problem was missed once only: none is missed "most".
    EXPECT_EQ(stats.mostMissed(3), std::vector<SkillStats::Counted>{});
}

// A learner whose misses are all right in value is not weak in the
// problems' skills: a skill is scored by the value, and the form on its
// own, under "writing answers in lowest terms"; the form errors are still
// the mistakes shown.
TEST(SkillStatsTest, ScoresSkillsByTheValueAndTheFormApart) {
    SkillStats stats;
    for (int i = 0; i < 8; ++i) {
        stats.add(answer("right value wrong form", {"unlike denominators"}, "1/2  +  1/6",
                         {"not in lowest terms"}));
    }
    for (int i = 0; i < 2; ++i) {
        stats.add(answer("right", {"unlike denominators"}, "1/2  +  1/6"));
    }
    stats.add(answer("wrong", {"like denominators"}, "1/5  +  2/5",
                     {"parts added or subtracted separately"}));
    EXPECT_EQ(stats.skills(),
              (std::vector<SkillStats::Skill>{{"like denominators", {1, 0}},
                                              {"writing answers in lowest terms", {10, 2}},
                                              {"unlike denominators", {10, 10}}}));
    EXPECT_EQ(weakestSkillText(stats), "writing answers in lowest terms 20% of 10");
    EXPECT_EQ(stats.topMistakes(3),
              (std::vector<SkillStats::Counted>{{"not in lowest terms", 8},
                                                {"parts added or subtracted separately", 1}}));
}

// A reply that shows two mistakes (4/7 - 1 2/7 as 10/14: the wrong sign,
// and not in lowest terms) counts under each, and against the skills they
// name; a mistake naming no skill of its problem counts against them all.
TEST(SkillStatsTest, CountsEveryMistakeAReplyShows) {
    SkillStats stats;
    stats.add(answer("wrong", {"like denominators", "negative result"}, "4/7  -  1 2/7",
                     {"wrong sign", "not in lowest terms"}));
    stats.add(answer("wrong", {"like denominators"}, "1/5  +  2/5", {"wrong sign"}));
    EXPECT_EQ(stats.answers(), 2);
    EXPECT_EQ(stats.topMistakes(3),
              (std::vector<SkillStats::Counted>{{"wrong sign", 2}, {"not in lowest terms", 1}}));
    EXPECT_EQ(stats.skills(),
              (std::vector<SkillStats::Skill>{{"like denominators", {1, 0}},
                                              {"negative result", {1, 0}},
                                              {"writing answers in lowest terms", {1, 0}}}));
}

TEST(SkillStatsTest, MissedMostListsOnlyProblemsMissedMoreThanOnce) {
    SkillStats stats;
    // A right value in the wrong form is missed, as the grade has it.
    for (int i = 0; i < 2; ++i) {
        stats.add(answer("right value wrong form", {"unlike denominators"}, "1/2  +  1/6"));
        stats.add(answer("wrong", {"borrowing"}, "3 1/4  -  1 3/4"));
    }
    stats.add(answer("wrong", {"borrowing"}, "3 1/4  -  1 3/4"));
    stats.add(answer("wrong", {"unlike denominators"}, "2/3  +  1/5"));
    stats.add(answer("right", {"unlike denominators"}, "2/3  +  1/5"));
    EXPECT_EQ(stats.mostMissed(3),
              (std::vector<SkillStats::Counted>{{"3 1/4  -  1 3/4", 3}, {"1/2  +  1/6", 2}}));
    EXPECT_EQ(stats.mostMissed(1), (std::vector<SkillStats::Counted>{{"3 1/4  -  1 3/4", 3}}));

    // However many different problems are missed once, none is taken for
    // one missed twice.
    SkillStats scattered;
    for (int i = 0; i < 200; ++i) {
        scattered.add(answer("wrong", {"unlike denominators"}, std::to_string(i) + "/7  +  1/2"));
    }
    EXPECT_EQ(scattered.mostMissed(1000), std::vector<SkillStats::Counted>{});
}

TEST(SkillStatsTest, TheWeakestIsTheLeastAccurateOfThoseWithFiveAnswers) {
    struct Tally {
        std::string_view skill;
        int right;
        int wrong;
    };
    struct Case {
        std::vector<Tally> tallies;
        std::string_view weakest;
        std::string_view text;
    };
    // Two skills, kB before kA in byte order.
    constexpr std::string_view kA = "like denominators";
    constexpr std::string_view kB = "borrowing";
    const std::vector<Case> cases = {
        {{{kA, 5, 0}, {kB, 0, 5}}, kB, "borrowing 0% of 5"},
        {{{kA, 0, 5}, {kB, 0, 6}}, kB, "borrowing 0% of 6"},   // both 0%: more answers
        {{{kA, 0, 5}, {kB, 0, 5}}, kB, "borrowing 0% of 5"},   // a full tie: by name
        {{{kA, 4, 2}, {kB, 3, 3}}, kB, "borrowing 50% of 6"},  // 67% > 50%
        // From 90% on, no skill is called weak.
        {{{kA, 9, 1}, {kB, 10, 0}}, "", ""},
        {{{kA, 8, 1}, {kB, 10, 0}}, kA, "like denominators 89% of 9"},
        {{{kA, 8, 2}, {kB, 10, 0}}, kA, "like denominators 80% of 10"},
        // A skill with fewer than 5 answers says too little to be the weakest.
        {{{kA, 4, 1}, {kB, 0, 4}}, kA, "like denominators 80% of 5"},
        {{{kA, 1, 3}, {kB, 0, 4}}, "", ""},
        {{}, "", ""},
    };
    for (const auto& [tallies, weakest, text] : cases) {
        SkillStats stats;
        for (const auto& [skill, right, wrong] : tallies) {
            for (int i = 0; i < right + wrong; ++i) {
                stats.add(answer(i < right ? "right" : "wrong", {skill}));
            }
        }
        const auto found = stats.weakest();
        EXPECT_EQ(found ? found->first : std::string(), weakest);
        EXPECT_EQ(weakestSkillText(stats), text);
        // Every skill is listed, weakest first, whatever its count (5/6
        // needs no reducing: not writing answers in lowest terms).
        EXPECT_EQ(stats.skills().size(), tallies.size());
        const auto skills = stats.skills();
        EXPECT_TRUE(std::is_sorted(skills.begin(), skills.end(), [](const auto& a, const auto& b) {
            return a.second.share() < b.second.share();
        }));
    }
}

TEST(SkillStatsTest, AProblemMissedOftenAmongManyIsFoundWithItsCount) {
    SkillStats stats;
    // One problem missed 40 times among 1000 others missed once each.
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
    EXPECT_EQ(stats.mostMissed(1000), (std::vector<SkillStats::Counted>{{"2 1/3  -  1 1/2", 40}}));
}

TEST(SkillStatsTest, MissedCountsStayExactPastManyDifferentProblems) {
    // Whether the repeats come before, among or after 70 problems missed
    // once, each is counted as often as it was missed, and no more.
    const auto missRepeats = [](SkillStats& stats) {
        for (int time = 0; time < 2; ++time) {
            stats.add(answer("wrong", {"borrowing"}, "3 1/4  -  1 3/4"));
        }
        for (int time = 0; time < 3; ++time) {
            stats.add(answer("wrong", {"unlike denominators"}, "2/3  +  1/5"));
        }
    };
    for (const int repeatsAt : {0, 35, 70}) {
        SkillStats stats;
        for (int i = 0; i <= 70; ++i) {
            if (i == repeatsAt) {
                missRepeats(stats);
            }
            if (i < 70) {
                stats.add(
                    answer("wrong", {"unlike denominators"}, std::to_string(i) + "/9  +  1/2"));
            }
        }
        EXPECT_EQ(stats.mostMissed(3),
                  (std::vector<SkillStats::Counted>{{"2/3  +  1/5", 3}, {"3 1/4  -  1 3/4", 2}}))
            << "repeats at " << repeatsAt;
    }
}

// A count past what a problem's slot holds in its bits stays exact.
TEST(SkillStatsTest, AProblemMissedMillionsOfTimesIsCountedExactly) {
    SkillStats stats;
    const ProblemLine missed = answer("wrong", {"borrowing"}, "3 1/4  -  1 3/4");
    constexpr std::int64_t kTimes = (std::int64_t{1} << 21) + 3;
    for (std::int64_t i = 0; i < kTimes; ++i) {
        stats.add(missed);
    }
    stats.add(answer("wrong", {"unlike denominators"}, "1/2  +  1/6"));
    stats.add(answer("wrong", {"unlike denominators"}, "1/2  +  1/6"));
    EXPECT_EQ(stats.mostMissed(3),
              (std::vector<SkillStats::Counted>{{"3 1/4  -  1 3/4", kTimes}, {"1/2  +  1/6", 2}}));
}

}  // namespace
}  // namespace mixdrill
