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

// Runs the drill once per case with a German environment and compares its whole error output with
// the expected text. Directories and a FIFO stand in for logs that exist but are not regular
// files.
TEST(TranslatedFileReasonsTest, ALogThatIsNotAFileIsSaidSoInTheLearnersLanguage) {
    if (!localeInstalled("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const TempDir dir;
    const std::filesystem::path folder = dir.path() / "answers";
    std::filesystem::create_directory(folder);
    // A FIFO would block a writer that opened it as a file.
    const std::filesystem::path fifo = dir.path() / "answers.jsonl";
    // Stops the test if the FIFO cannot be made, since the third case needs something at that path
    // that is not a regular file.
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
    // The same reason, "keine normale Datei", has to follow three different openings: reading
    // earlier answers for --levels, reading earlier mistakes for --review, and writing to the log.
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
    // The two refusals of option combinations end with the pointer to --help; the one for two logs
    // sharing same.txt does not.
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
    // Joins both lists so that one loop runs them, file reasons first.
    cases.insert(cases.end(), refusals.begin(), refusals.end());
    for (const Case& c : cases) {
        std::vector<std::string> argv = {MIXDRILL_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto run = runCommand(argv, dir.path(), c.input, german);
        // Compares for equality, so an extra line or a single untranslated word fails the case.
        // EXPECT lets the remaining cases run after a failure.
        EXPECT_EQ(run.errors, c.said) << c.args.front();
    }
}

// The summary's class list and either program's configuration that are no
// file are said so in the teacher's language too.
TEST(TranslatedFileReasonsTest, AClassListOrConfigurationThatIsNotAFileIsSaidSo) {
    // Skips where the locale is missing, because the German texts below could not be expected
    // there.
    if (!localeInstalled("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const TempDir dir;
    const std::string folder = (dir.path() / "class").string();
    std::filesystem::create_directory(folder);
    const std::string records = std::string(MIXDRILL_FIXTURES) + "/class_week_records.txt";
    const std::string locales = std::string("MIXDRILL_LOCALEDIR=") + MIXDRILL_BUILD_LOCALEDIR;
    const std::vector<std::string> german = {"LC_ALL", "LANG=de_DE.UTF-8", locales};
    const auto listed =
        runCommand({MIXDRILL_PROGRESS_BINARY, "--class", folder, records}, dir.path(), "", german);
    // Searches instead of comparing the whole output, so other messages may stand around this one.
    // The newline at the end of the sought text makes the reason close its line.
    EXPECT_NE(listed.errors.find("mixdrill-progress: " + folder + ": keine normale Datei\n"),
              std::string::npos)
        << listed.errors;
    // The same directory now serves as the configuration, named through MIXDRILL_CONFIG, which the
    // shared environment list does not hold.
    const auto configured =
        runCommand({MIXDRILL_BINARY, "--problems", "1"}, dir.path(), "Ada\n1\nn\n",
                   {"LC_ALL", "LANG=de_DE.UTF-8", locales, "MIXDRILL_CONFIG=" + folder});
    EXPECT_NE(configured.errors.find("mixdrill: " + folder +
                                     ": kann die Konfiguration nicht lesen: keine normale Datei\n"),
              std::string::npos)
        << configured.errors;
    for (const auto* run : {&listed, &configured}) {
        // The searches above would still pass if an English message stood beside the German one.
        // Finding no "regular", the word the English reason would use, in either run's errors
        // rules that out.
        EXPECT_EQ(run->errors.find("regular"), std::string::npos) << run->errors;
    }
}

}  // namespace
}  // namespace mixdrill
