// What the drill says of a log it cannot use is in the learner's language
// whole: the reason too, not only the words before it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "installed_locale.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::localeInstalled;
using testing::runCommand;
using testing::TempDir;

TEST(TranslatedFileReasonsTest, ALogThatIsNotAFileIsSaidSoInTheLearnersLanguage) {
    if (!localeInstalled("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const TempDir dir;
    const std::filesystem::path folder = dir.path() / "answers";
    std::filesystem::create_directory(folder);
    // A FIFO would block a writer that opened it as a file.
    const std::filesystem::path fifo = dir.path() / "answers.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> german = {
        "LC_ALL", "LANG=de_DE.UTF-8",
        std::string("MIXDRILL_LOCALEDIR=") + MIXDRILL_BUILD_LOCALEDIR};
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string said;
    };
    const std::string log = folder.string();
    std::vector<Case> cases = {
        {{"--levels", "--log", log, "--learner", "Ada"},
         "",
         "mixdrill: " + log + ": kann frühere Antworten nicht lesen: keine normale Datei\n"},
        {{"--review", "--log", log, "--problems", "1"},
         "Ada\n1\nn\n",
         "mixdrill: " + log + ": kann frühere Fehler nicht lesen: keine normale Datei\n"},
        {{"--log", fifo.string(), "--problems", "1"},
         "Ada\n1\nn\n",
         "mixdrill: " + fifo.string() + ": kann nicht schreiben: keine normale Datei\n"},
    };
    // The drill's own refusals of its files and options.
    const std::string usage = "Mehr dazu mit 'mixdrill --help'.\n";
    const std::vector<Case> refusals = {
        {{"--log", "same.txt", "--records", "same.txt"},
         "",
         "mixdrill: --log same.txt: das ist das Ergebnisprotokoll (same.txt); jedes Protokoll "
         "braucht eine eigene Datei\n"},
        {{"--learner", "Ada"},
         "",
         "mixdrill: --learner und --class gehören zu --worksheet N --practice\n" + usage},
        {{"--worksheet", "3", "--practice", "--log", "a.jsonl"},
         "",
         "mixdrill: --worksheet N --practice braucht --learner NAME oder --class LIST\n" + usage},
    };
    cases.insert(cases.end(), refusals.begin(), refusals.end());
    for (const Case& c : cases) {
        std::vector<std::string> argv = {MIXDRILL_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto run = runCommand(argv, dir.path(), c.input, german);
        EXPECT_EQ(run.errors, c.said) << c.args.front();
    }
}

}  // namespace
}  // namespace mixdrill
