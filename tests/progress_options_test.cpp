/*
 * Checks how an argument list, without the program's name, becomes either a ProgressOptions or a
 * UsageError. The first two tests pass lists that must be accepted and compare the resulting
 * fields. The last passes lists that must be refused and compares the whole message, so a change
 * of wording there has to be made here too.
 */
#include "progress/progress_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mixdrill {
namespace {

TEST(ProgressOptionsTest, ReadsTheCommandLine) {
    using Args = std::vector<std::string>;
    struct Case {
        Args args;
        bool csv;
        std::optional<std::string> learner;
        Args files;
    };
    // With no file named, records.txt is read, and a lone - counts as a file name. --learner takes
    // the next argument whatever it looks like, so --learner --csv asks for a learner called --csv
    // and leaves CSV off. An empty value after = is still a value, distinct from nullopt. After
    // --, even --csv is a file name.
    const Case cases[] = {
        {{}, false, std::nullopt, {"records.txt"}},
        {{"-"}, false, std::nullopt, {"-"}},
        {{"--csv", "a.txt", "b.txt"}, true, std::nullopt, {"a.txt", "b.txt"}},
        {{"--learner", "Ada Lovelace"}, false, "Ada Lovelace", {"records.txt"}},
        {{"--learner", "--csv"}, false, "--csv", {"records.txt"}},
        {{"--learner=", "x"}, false, "", {"x"}},
        {{"--learner=a=b", "--csv"}, true, "a=b", {"records.txt"}},
        {{"--", "--csv", "-"}, false, std::nullopt, {"--csv", "-"}},
    };
    for (const auto& [args, csv, learner, files] : cases) {
        const auto parsed = parseProgressOptions(args);
        // std::get throws on the wrong alternative, so this check has to come first.
        ASSERT_TRUE(std::holds_alternative<ProgressOptions>(parsed));
        const auto& options = std::get<ProgressOptions>(parsed);
        EXPECT_EQ(options.output == Output::kCsv, csv);
        EXPECT_EQ(options.learner, learner);
        EXPECT_EQ(options.files, files);
    }
    EXPECT_TRUE(std::get<ProgressOptions>(parseProgressOptions({"-h"})).help);
    // A long option may be shortened as long as just one option fits, as --vers does.
    for (const char* version : {"--version", "-V", "--vers"}) {
        EXPECT_TRUE(std::get<ProgressOptions>(parseProgressOptions({version})).version) << version;
    }
}

TEST(ProgressOptionsTest, ReadsDatesWidthsAndOutputs) {
    // Values may follow = or come as the next argument. 2028 is a leap year, so its 29 February is
    // accepted.
    const auto parsed =
        parseProgressOptions({"--since=2026-12-07", "--until", "2028-02-29", "--width", "80",
                              "--html", "a.html", "--skills", "--learner", "Ada"});
    ASSERT_TRUE(std::holds_alternative<ProgressOptions>(parsed));
    const auto& options = std::get<ProgressOptions>(parsed);
    EXPECT_EQ(options.since->dateText(), "2026-12-07");
    EXPECT_EQ(options.until->dateText(), "2028-02-29");
    EXPECT_EQ(options.width, 80U);
    EXPECT_EQ(options.html, "a.html");
    EXPECT_EQ(options.output, Output::kSkills);
    EXPECT_EQ(std::get<ProgressOptions>(parseProgressOptions({"--learner", "Ada"})).output,
              Output::kTests);
    // Repeating one output is no conflict; naming different ones is.
    EXPECT_EQ(std::get<ProgressOptions>(parseProgressOptions({"--json", "--json"})).output,
              Output::kJson);
}

TEST(ProgressOptionsTest, RefusesWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Options are still recognised after a file name. A shortened option that fits several is
    // refused with the candidates listed, and a conflict names every output asked for, not just
    // the first two.
    const Case cases[] = {
        {{"--learner"}, "option '--learner' needs a value"},
        {{"--cvs"}, "unknown option '--cvs'"},
        {{"-c"}, "unknown option '-c'"},
        {{"a.txt", "--bogus"}, "unknown option '--bogus'"},
        {{"--h"}, "option '--h' is ambiguous; possibilities: '--help' '--html'"},
        {{"--s", "a.txt"}, "option '--s' is ambiguous; possibilities: '--since' '--skills'"},
        {{"--since", "2026-02-30"}, "--since needs a date such as 2026-12-14, not '2026-02-30'"},
        {{"--until", "2026-1-5"}, "--until needs a date such as 2026-12-14, not '2026-1-5'"},
        {{"--since", "2026-12-07x"}, "--since needs a date such as 2026-12-14, not '2026-12-07x'"},
        {{"--since", "2026-12-08", "--until", "2026-12-07"},
         "--until 2026-12-07 is before --since 2026-12-08"},
        {{"--width", "19"}, "--width needs a number of columns from 20 to 1000, not '19'"},
        {{"--width", "80x"}, "--width needs a number of columns from 20 to 1000, not '80x'"},
        {{"--class="}, "--class needs a file name"},
        {{"--html", "", "records.txt"}, "--html needs a file name"},
        {{"--csv", "--json"}, "--csv and --json cannot go together"},
        {{"--skills", "--csv", "--json"}, "--skills and --csv and --json cannot go together"},
    };
    for (const auto& [args, message] : cases) {
        const auto parsed = parseProgressOptions(args);
        // The label uses args.back(), so a row needs at least one argument.
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << args.back();
        EXPECT_EQ(std::get<UsageError>(parsed).message, message);
    }
}

}  // namespace
}  // namespace mixdrill
