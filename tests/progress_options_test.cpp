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
        ASSERT_TRUE(std::holds_alternative<ProgressOptions>(parsed));
        const auto& options = std::get<ProgressOptions>(parsed);
        EXPECT_EQ(options.csv, csv);
        EXPECT_EQ(options.learner, learner);
        EXPECT_EQ(options.files, files);
    }
    EXPECT_TRUE(std::get<ProgressOptions>(parseProgressOptions({"-h"})).help);
    EXPECT_TRUE(std::get<ProgressOptions>(parseProgressOptions({"--version"})).version);
}

TEST(ProgressOptionsTest, RefusesWhatItDoesNotKnow) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--learner"}, {"--cvs"}, {"-c"}, {"a.txt", "--bogus"}}) {
        EXPECT_TRUE(std::holds_alternative<UsageError>(parseProgressOptions(args))) << args.back();
    }
}

}  // namespace
}  // namespace mixdrill
