/*
 * Puts command lines through the drill and checks what comes back. drill() hands the arguments to
 * runDrill with an empty input and a fake clock, and returns the exit status with the text of both
 * output streams. The test of the teacher's settings also calls parseDrillOptions directly, to see
 * the parsed values themselves. Messages and worksheets are compared word for word, or by how they
 * begin and end, so changing such a text means changing it here too.
 */
#include "config/drill_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dialogue.h"
#include "fake_clock.h"
#include "quiz/drill_app.h"

namespace mixdrill {
namespace {

// One run's result. The tests expect status 0 for a run that went through and 2 for a refused
// command line; the two streams are kept apart so that text sent to the wrong one is noticed.
struct DrillRun {
    int status;
    std::string out;
    std::string err;
};

// A session that starts finds its input already at the end, so a test needs no replies. The clock
// is given the single reading kSessionStart, which makes the seed of an unseeded worksheet
// predictable.
DrillRun drill(const std::vector<std::string>& args) {
    std::istringstream in("");
    std::ostringstream out;
    std::ostringstream err;
    testing::FakeClock clock({testing::kSessionStart});
    const int status = runDrill(args, in, out, err, clock);
    return {status, out.str(), err.str()};
}

// Long options may be cut short as long as one option alone begins that way: --he can only be
// --help and --vers only --version.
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
        const std::string out = drill(args).out;
        EXPECT_TRUE(out.starts_with("mixdrill " MIXDRILL_VERSION "\nCopyright (C) 20")) << out;
        EXPECT_TRUE(out.ends_with("There is NO WARRANTY, to the extent permitted by law.\n"));
    }
}

// Each row is refused with status 2, nothing on the output and one problem named on the error
// stream. The ranges are tried just past their ends, as with 0 and 101 for 1 to 100, or 4294967296
// for a seed that must fit in 32 bits.
TEST(DrillOptionsTest, RefusesABadCommandLineBeforeAnyDialogue) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // Rows with more than one thing to complain about also fix which problem is told: an empty
    // --log is named before an empty --records. In the ambiguous rows --r fits three options,
    // while --re no longer fits --range and leaves two.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"Ada"}, "unexpected argument 'Ada'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--help=yes"}, "unknown option '--help=yes'"},
        {{"--\x1b[2J"}, "unknown option '--\\x1B[2J'"},
        {{"--problems", "0"},
         "invalid value '0' for --problems: give a whole number from 1 to 100"},
        {{"--problems=101"},
         "invalid value '101' for --problems: give a whole number from 1 to 100"},
        {{"--problems", "5x"},
         "invalid value '5x' for --problems: give a whole number from 1 to 100"},
        {{"--range", "3-2"},
         "invalid value '3-2' for --range: give LO-HI with 1 <= LO <= HI <= 99"},
        {{"--range", "0-5"},
         "invalid value '0-5' for --range: give LO-HI with 1 <= LO <= HI <= 99"},
        {{"--range", "1-100"},
         "invalid value '1-100' for --range: give LO-HI with 1 <= LO <= HI <= 99"},
        {{"--range", "5"}, "invalid value '5' for --range: give LO-HI with 1 <= LO <= HI <= 99"},
        {{"--seed", "-1"},
         "invalid value '-1' for --seed: give a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"},
         "invalid value '4294967296' for --seed: give a whole number from 0 to 4294967295"},
        {{"--worksheet", "x"},
         "invalid value 'x' for --worksheet: give a whole number from 1 to 100"},
        {{"--add-only", "--subtract-only"}, "--add-only and --subtract-only cannot go together"},
        {{"--records"}, "option '--records' needs a value"},
        {{"--re"}, "option '--re' is ambiguous; possibilities: '--records' '--review'"},
        {{"--r", "3"},
         "option '--r' is ambiguous; possibilities: '--range' '--records' '--review'"},
        {{"--no=1"}, "option '--no' is ambiguous; possibilities: '--no-negative' '--no-config'"},
        {{"--practice"}, "--practice needs --log FILE"},
        {{"--practice", "--review", "--explain"}, "--practice needs --log FILE"},
        {{"--practice-skills=borrowing"}, "unknown option '--practice-skills=borrowing'"},
        // Pictures are drawn only in explanations and hints.
        {{"--pictures"}, "--pictures needs --explain or --hints"},
        {{"--pictures", "--review", "--worksheet", "3"}, "--pictures needs --explain or --hints"},
        {{"--log", "", "--records", ""}, "--log needs a file name"},
        {{"--records="}, "--records needs a file name"},
        {{"--worksheet", "2", "--practice", "--class", "", "--log", "p.jsonl"},
         "--class needs a file name"},
    };
    for (const auto& [args, problem] : cases) {
        const DrillRun run = drill(args);
        EXPECT_EQ(run.status, 2) << problem;
        EXPECT_EQ(run.out, "") << problem;
        // The whole error text is compared, so a second message would fail the test. An argument
        // is quoted with its control characters escaped: the ESC byte in the fifth row comes out
        // as \x1B.
        EXPECT_EQ(run.err,
                  "mixdrill: " + problem + "\nTry 'mixdrill --help' for more information.\n");
    }
}

TEST(DrillOptionsTest, ReadsTheTeachersSettings) {
    // Values are given both as the next argument and after an equals sign, and --sub stands for
    // --subtract-only. The seed is the largest one accepted, 4294967295, which a signed 32-bit
    // number could not hold.
    const auto parsed = parseDrillOptions({"--problems", "5", "--range=2-12", "--sub",
                                           "--no-negative", "--seed", "4294967295", "--explain",
                                           "--review", "--records", "class.txt", "--log=p.jsonl"});
    ASSERT_TRUE(std::holds_alternative<DrillOptions>(parsed));
    const auto& options = std::get<DrillOptions>(parsed);
    EXPECT_EQ(options.problemCount, 5);
    EXPECT_EQ(options.settings,
              (ProblemSettings{2, 12, Operations::kSubtractOnly, true, 4294967295U}));
    EXPECT_TRUE(options.explain);
    EXPECT_TRUE(options.review);
    EXPECT_EQ(options.records, "class.txt");
    EXPECT_EQ(options.log, "p.jsonl");
    EXPECT_EQ(options.worksheet, std::nullopt);

    // With no arguments the parser must still give DrillOptions; std::get throws if it holds the
    // other alternative, and that fails the test.
    const auto plain = std::get<DrillOptions>(parseDrillOptions({}));
    EXPECT_EQ(plain.problemCount, 10);
    EXPECT_EQ(plain.settings, ProblemSettings{});
    EXPECT_FALSE(plain.explain || plain.review || plain.records || plain.log);
    EXPECT_FALSE(plain.hints || plain.pictures);

    // Either --hints or --explain is enough for --pictures, and the order on the command line does
    // not matter. The session starts, meets the end of its input and still ends with status 0.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--hints", "--pictures"}, {"--pictures", "--explain"}}) {
        const DrillRun run = drill(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with("Quillmont Software")) << run.out;
    }
}

TEST(DrillOptionsTest, AWorksheetIsTheSameForTheSameSeedAndSettings) {
    // The sheet is compared in full, so a change in how the seeded problems are drawn shows up
    // here as well as a change of layout. The key can be checked by hand: 5/7 + 1 4/5 = 25/35 +
    // 63/35 = 88/35, which is 2 18/35.
    const DrillRun sheet = drill({"--worksheet", "3", "--seed", "7", "--add-only"});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_EQ(sheet.out,
              "Worksheet: 3 problems, add mixed numbers, seed 7\n"
              "Numerators 1-10, denominators 1-10\n"
              "Answer with mixed numbers in lowest terms.\n"
              "\n"
              "Name: ____________________________    Date: ______________\n"
              "\n"
              " 1.   5/7  +  1 4/5 =   __________\n"
              "\n\n\n\n\n"
              " 2.   1 1/5  +  1/6 =   __________\n"
              "\n\n\n\n\n"
              " 3.   1  +  1/5 =   __________\n"
              "\n\n\n\n\n"
              "\fAnswer key: 3 problems, add mixed numbers, seed 7\n"
              " 1.   2 18/35\n"
              " 2.   1 11/30\n"
              " 3.   1 1/5\n");
    // A zero answer in the key is written 0.
    const DrillRun zero = drill({"--worksheet", "4", "--seed", "10"});
    // The problem is looked for first, because the key's 0 proves something only if this seed
    // still gives 7/8 - 7/8 as its fourth problem.
    EXPECT_TRUE(zero.out.find(" 4.   7/8  -  7/8 =   ") != std::string::npos) << zero.out;
    EXPECT_TRUE(zero.out.ends_with(" 4.   0\n")) << zero.out;
    // Without a seed, the clock gives one, and the sheet says which.
    const DrillRun clocked = drill({"--worksheet", "1"});
    // The seed printed is kSessionStart, the one reading drill() gives its clock. One problem is
    // also written in the singular.
    EXPECT_TRUE(
        clocked.out.starts_with("Worksheet: 1 problem, add/subtract mixed numbers, seed "
                                "1797256800\n"))
        << clocked.out;
}

}  // namespace
}  // namespace mixdrill
