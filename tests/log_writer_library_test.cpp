// The per-problem log's writer needs none of the JSON reader's library: a
// drill that only writes a log never loads it, so that where it cannot be
// loaded the learner's test is not ended at the first answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "problem_entry.h"
#include "records/problem_log.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::entry;
using testing::runCommand;
using testing::TempDir;

constexpr const char* kJsonLibrary = "libsimdjson";

std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return "(none)";
    }
    const std::size_t start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

// What the dynamic loader says it loaded for a run of the drill.
std::string loadedLibraries(const std::filesystem::path& folder, const std::string& input,
                            const std::vector<std::string>& arguments) {
    const std::filesystem::path account = folder / "loader";
    std::vector<std::string> argv = {MIXDRILL_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const auto run =
        runCommand(argv, folder, input, {"LD_DEBUG=libs", "LD_DEBUG_OUTPUT=" + account.string()});
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    std::string all;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().filename().string().starts_with("loader")) {
            std::ifstream in(file.path());
            all += std::string(std::istreambuf_iterator<char>(in), {});
            std::filesystem::remove(file.path());
        }
    }
    return all;
}

TEST(LogWriterLibraryTest, TextThatIsNotUtf8IsReplacedAndKeptInHexadecimal) {
    struct Case {
        std::string learner;
        std::string written;  // the "learner" field as written
        std::string hex;      // its "learner_hex", "(none)" when valid
    };
    const Case cases[] = {
        {"Zo\xC3\xAB", "Zo\xC3\xAB", "(none)"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", "\xE2\x82\xAC\xF0\x9F\x98\x80", "(none)"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "(none)"},
        {"Zo\xEB", "Zo\xEF\xBF\xBD", "5a6feb"},
        // An overlong "/", a surrogate, a code point past U+10FFFF.
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "c0af"},
        {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "e080af"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "eda080"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "f4908080"},
        {"\xF0\x8F\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "f08fbfbf"},
        // A character cut short, then one whole.
        {"\xE2\x82"
         "A",
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "A",
         "e28241"},
        {"A\xF0\x9F\x98", "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "41f09f98"},
    };
    for (const Case& c : cases) {
        const std::string line =
            formatProblemEntry(entry(c.learner, {1, 2}, '+', {1, 3}, Verdict::kRight));
        EXPECT_EQ(field(line, "learner"), c.written) << line;
        EXPECT_EQ(field(line, "learner_hex"), c.hex) << line;
    }
}

TEST(LogWriterLibraryTest, ADrillThatOnlyWritesTheLogNeverLoadsTheReadersLibrary) {
    TempDir folder;
    if (loadedLibraries(folder.path(), "", {"--version"}).find(kJsonLibrary) != std::string::npos) {
        GTEST_SKIP() << "this build links the JSON library in at start-up";
    }
    std::string test = "Zo\xEB\n";
    for (int problem = 0; problem < 10; ++problem) {
        test += "1\n";
    }
    test += "n\n";
    const std::string writing =
        loadedLibraries(folder.path(), test, {"--log", "answers.jsonl", "--seed", "1"});
    ASSERT_NE(writing, "") << "the loader gave no account of the run";
    EXPECT_EQ(writing.find(kJsonLibrary), std::string::npos) << writing;
    std::ifstream log(folder.path() / "answers.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(log, first));
    EXPECT_EQ(field(first, "learner_hex"), "5a6feb");

    // Reading the log back does load it: the loader's account shows it.
    const std::string reading =
        loadedLibraries(folder.path(), test, {"--log", "answers.jsonl", "--review", "--seed", "1"});
    EXPECT_NE(reading.find(kJsonLibrary), std::string::npos);
}

}  // namespace
}  // namespace mixdrill
