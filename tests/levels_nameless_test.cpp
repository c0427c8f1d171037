// --levels for a learner who gave no name (an empty reply to the question,
// as the drill lets them): the lines speak to no name rather than start
// with ", ".

#include <gtest/gtest.h>

#include "problems/mastery.h"
#include "quiz/levels_text.h"

namespace mixdrill {
namespace {

constexpr std::int64_t kToday = 20'000;

TEST(LevelsNamelessTest, NoNameGivesSentencesThatSpeakToNoName) {
    SkillLevels practised{};
    practised.at(static_cast<std::size_t>(Skill::kCarrying)).level = Level::kPractising;
    practised.at(static_cast<std::size_t>(Skill::kCarrying)).answers = 3;
    for (const char* name : {"", " ", "   "}) {
        EXPECT_EQ(levelsText(name, SkillLevels{}, kToday, 80),
                  "There are no answers of yours in this log yet. Do a test, then look again!\n")
            << '"' << name << '"';
        const std::string text = levelsText(name, practised, kToday, 80);
        EXPECT_TRUE(text.starts_with("Here is how you are doing with each kind of problem:\n\n"))
            << text;
        EXPECT_NE(text.find("\n  carrying: practising. Keep going!\n"), std::string::npos) << text;
    }
    // A name, however short, is still spoken to.
    EXPECT_TRUE(levelsText("Al", practised, kToday, 80)
                    .starts_with("Al, here is how you are doing with each kind of problem:\n"));
}

}  // namespace
}  // namespace mixdrill
