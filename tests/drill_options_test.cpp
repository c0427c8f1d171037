#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fake_clock.h"
#include "quiz/drill_app.h"

namespace mixdrill {
namespace {

struct DrillRun {
    int status;
    std::string out;
    std::string err;
};

DrillRun drill(const std::vector<std::string>& args) {
    std::istringstream in("");
    std::ostringstream out;
    std::ostringstream err;
    testing::FakeClock clock({1797256800});
    const int status = runDrill(args, in, out, err, clock);
    return {status, out.str(), err.str()};
}

TEST(DrillOptionsTest, AnswersHelpAndVersionWithoutADialogue) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--he"}}) {
        const DrillRun run = drill(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("Usage: mixdrill [OPTION]...\n")) << run.out;
        EXPECT_EQ(run.err, "");
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"-V"}, {"--vers"}}) {
        EXPECT_EQ(drill(args).out, "mixdrill " MIXDRILL_VERSION "\n");
    }
}

TEST(DrillOptionsTest, RefusesABadCommandLineBeforeAnyDialogue) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"Ada"}, "unexpected argument 'Ada'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        {{"--\x1b[2J"}, "unknown option '--\\x1B[2J'"},
    };
    for (const auto& [args, problem] : cases) {
        const DrillRun run = drill(args);
        EXPECT_EQ(run.status, 2) << problem;
        EXPECT_EQ(run.out, "") << problem;
        EXPECT_EQ(run.err, "mixdrill: " + problem + "\nTry 'mixdrill --help'.\n");
    }
}

}  // namespace
}  // namespace mixdrill
