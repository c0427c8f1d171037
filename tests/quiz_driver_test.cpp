#include "quiz/quiz_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fake_clock.h"
#include "zone_guard.h"

namespace mixdrill {
namespace {

using testing::FakeClock;
using testing::ZoneGuard;

// 2026-12-14 14:00:00 UTC. Seeded from it, the drill's first problems are
// 8 + 7/9, 7/10 + 2, 3/5 - 1/4, 7/10 + 1 1/4, 1 1/9 - 1/3, 9 + 1, 3 + 1 3/4,
// 1 1/5 + 10, 8 - 4/5, 5/7 + 3/4, then 1 - 1, 6/7 + 3 1/2, 6/7 - 1.
constexpr std::time_t kStart = 1797256800;

const std::string kBanners =
    "Quillmont Software -- add/subtract mixed numbers(ez)\n\n"
    "mixdrill.exe -- free Quillmont software\n"
    "Dedicated to Venmora\n\n"
    "What is your name? ";

const std::string kTestOpening =
    "Starting time:  Mon Dec 14 14:00:00 2026\n\n\n"
    "Ok, GO!!!   Good luck!!!\n\n"
    "ADD FRACTIONS, ANSWER WITH MIXED NUMBERS IN LOWEST TERMS.\n\n";

const std::string kGoAgain = "\nDo you want to go again? (y or n) ";

struct Session {
    std::string output;
    int status;
};

Session runSession(const std::string& input, std::vector<std::time_t> clockReadings = {kStart}) {
    ZoneGuard zone("UTC");
    std::istringstream in(input);
    std::ostringstream out;
    FakeClock clock(std::move(clockReadings));
    QuizDriver driver(in, out, clock);
    const int status = driver.run();
    return {out.str(), status};
}

TEST(QuizDriverTest, PlaysWholeTestsAndCarriesTheProblemAcross) {
    const std::string input =
        "Ada\n"
        "8 7/9\n"
        "\n\n2 7/10\n"
        "7/20\n"
        "39/20\n"
        "   \n"
        "10\n"
        "4 3/4 and more\n"
        "11 2/10\n"
        "7+1/5\n"
        "1 13/28\n"
        "Yes\n"
        "0\n"
        "4 5/14\n";
    const std::string expected =
        kBanners + kTestOpening +
        " 1.   8  +  7/9 =   That is right, Ada!  Now you have 1 out of 1\n\n"
        " 2.   7/10  +  2 =   That is right, Ada!  Now you have 2 out of 2\n\n"
        " 3.   3/5  -  1/4 =   That is right, Ada!  Now you have 3 out of 3\n\n"
        " 4.   7/10  +  1 1/4 =   Sorry ... the correct answer is   1 19/20\n\n"
        " 5.   1 1/9  -  1/3 =   Sorry ... the correct answer is   7/9\n\n"
        " 6.   9  +  1 =   That is right, Ada!  Now you have 4 out of 6\n\n"
        " 7.   3  +  1 3/4 =   That is right, Ada!  Now you have 5 out of 7\n\n"
        " 8.   1 1/5  +  10 =   Sorry ... the correct answer is   11 1/5\n\n"
        " 9.   8  -  4/5 =   That is right, Ada!  Now you have 6 out of 9\n\n"
        "10.   5/7  +  3/4 =   That is right, Ada!  Now you have 7 out of 10\n\n" +
        kGoAgain + kTestOpening +
        " 1.   1  -  1 =   That is right, Ada!  Now you have 1 out of 1\n\n"
        " 2.   6/7  +  3 1/2 =   That is right, Ada!  Now you have 2 out of 2\n\n"
        " 3.   6/7  -  1 =   \n";
    const Session session = runSession(input);
    EXPECT_EQ(session.output, expected);
    EXPECT_EQ(session.status, 0);
}

TEST(QuizDriverTest, OnlyAFirstYAsksForAnotherTest) {
    const std::string tenReplies = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
    struct Case {
        std::string answer;
        bool another;
    };
    const Case cases[] = {
        {"y\n", true},   {"Y\n", true}, {"yes please\n", true}, {"n\n", false},
        {" y\n", false}, {"\n", false}, {"x\n", false},         {"N\n", false},
    };
    for (const auto& [answer, another] : cases) {
        const Session session = runSession("Bo\n" + tenReplies + answer + tenReplies + "n\n");
        const std::size_t secondTest = session.output.find("Starting time:", kBanners.size() + 1);
        EXPECT_EQ(secondTest != std::string::npos, another) << '"' << answer << '"';
        EXPECT_TRUE(session.output.ends_with(kGoAgain)) << '"' << answer << '"';
        EXPECT_EQ(session.status, 0);
    }
}

TEST(QuizDriverTest, AcceptsAnEmptyName) {
    const Session session = runSession("\n8 7/9\n");
    EXPECT_EQ(session.output,
              kBanners + kTestOpening +
                  " 1.   8  +  7/9 =   That is right, !  Now you have 1 out of 1\n\n"
                  " 2.   7/10  +  2 =   \n");
}

TEST(QuizDriverTest, NameIsShownAsTypedNeverAsAFormat) {
    const Session session = runSession("%s%n%d 100% \\n\n8 7/9\n");
    EXPECT_NE(session.output.find("That is right, %s%n%d 100% \\n!  Now you have 1 out of 1\n"),
              std::string::npos);
}

TEST(QuizDriverTest, EndOfInputEndsTheRunAtAnyPrompt) {
    const std::string tenReplies = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";
    struct Case {
        std::string input;
        std::string outputEnd;
    };
    const Case cases[] = {
        {"", kBanners + "\n"},
        {"Cy\n", "\n 1.   8  +  7/9 =   \n"},
        {"Cy\n\n\n", "\n 1.   8  +  7/9 =   \n"},
        {"Cy\n" + tenReplies, kGoAgain + "\n"},
    };
    for (const auto& [input, outputEnd] : cases) {
        const Session session = runSession(input);
        EXPECT_TRUE(session.output.ends_with(outputEnd)) << session.output;
        EXPECT_EQ(session.status, 0);
    }
}

}  // namespace
}  // namespace mixdrill
