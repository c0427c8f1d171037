/*
 * Checks how a settings file becomes the drill's options, from its raw text up to the built
 * program. The lower tests turn text into entries that carry their line numbers, then lay those
 * entries over default options with a source for the login name. The middle ones hand a list of
 * files to the whole drill in-process, with string streams and a fixed clock, and compare status,
 * output and error text exactly. The last ones start the built binary with its own working
 * directory and environment, so they also cover how the files are found and where the records
 * land. Files are made in temporary folders, and the tests that need root, or an account with or
 * without a login name, skip themselves elsewhere.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/drill_options.h"
#include "dialogue.h"
#include "fake_clock.h"
#include "quiz/drill_app.h"
#include "read_file.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::runCommand;
using testing::TempDir;

// 2026-12-14 14:00:00 UTC.
constexpr std::time_t kStart = testing::kSessionStart;

// What one in-process run leaves behind. Both streams are kept whole and apart, so a test can
// demand that a refused run printed nothing to out while err holds the exact message.
struct DrillRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the whole drill inside the test process. The files are passed in as a list, so neither the
// environment nor a system-wide file on the test machine can change a result. An empty input means
// the drill meets the end of input as soon as it asks for anything.
DrillRun drill(const std::vector<std::string>& args, const std::vector<ConfigFile>& files,
               const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    // A fixed start makes runs repeatable: with no seed given, the seed in the output comes from
    // this time.
    testing::FakeClock clock({kStart});
    const int status = runDrill(args, in, out, err, clock, files);
    return {status, out.str(), err.str()};
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned, so the drill can read it at once. Binary mode keeps the bytes as
// given, and an existing file is replaced, which lets callers reuse one path for case after case.
std::string writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// A file's settings over the defaults, as the drill would take them.
DrillOptions optionsFrom(const std::string& text, const LoginNameSource& loginName = {}) {
    // Goes through the same two steps a file does: parse into entries, then apply them in order.
    // The checks are EXPECT because an ASSERT cannot be used in a function that returns a value;
    // after a failed parse get_if yields null and the untouched defaults are returned.
    auto parsed = parseConfigText(text);
    EXPECT_TRUE(std::holds_alternative<std::vector<ConfigEntry>>(parsed)) << text;
    DrillOptions options;
    if (const auto* entries = std::get_if<std::vector<ConfigEntry>>(&parsed)) {
        const auto error = applyConfigEntries(*entries, options, loginName);
        EXPECT_FALSE(error) << text << (error ? error->message : "");
    }
    return options;
}

TEST(ConfigFileTest, ReadsSettingsCommentsAndBlankLines) {
    const std::string text =
        "# Class 4B: short tests of harder problems\n"
        "\n"
        "  problems   =  5  \r\n"
        "\t# an indented comment\n"
        "range=2-12\n"
        "   \n"
        "explain\r\n"
        "records = /srv/class #4B/records.txt\n"
        "log\t=\tp.jsonl";  // the last line without its end
    // Blanks around names, values and the equals sign are dropped, as is the carriage return of a
    // CRLF line end. A number sign opens a comment only at the start of a line, after blanks if
    // need be, so the one inside the records path stays part of the value.
    const auto parsed = parseConfigText(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<ConfigEntry>>(parsed));
    const auto& entries = std::get<std::vector<ConfigEntry>>(parsed);
    // Must be an ASSERT: the loop below indexes entries by the length of the expected list.
    ASSERT_EQ(entries.size(), 5U);
    const std::vector<std::tuple<std::string, std::optional<std::string>, std::size_t>> expected = {
        {"problems", "5", 3},
        {"range", "2-12", 5},
        {"explain", std::nullopt, 7},
        {"records", "/srv/class #4B/records.txt", 8},
        {"log", "p.jsonl", 9}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].name, std::get<0>(expected[i]));
        EXPECT_EQ(entries[i].value, std::get<1>(expected[i]));
        EXPECT_EQ(entries[i].line, std::get<2>(expected[i]));
    }

    // The same text once more, now through to typed options: "2-12" has to be split into low 2 and
    // high 12. The review flag is not in the text and must stay off.
    const DrillOptions options = optionsFrom(text);
    EXPECT_EQ(options.problemCount, 5);
    EXPECT_EQ(options.settings.low, 2);
    EXPECT_EQ(options.settings.high, 12);
    EXPECT_TRUE(options.explain);
    EXPECT_FALSE(options.review);
    EXPECT_EQ(options.records, "/srv/class #4B/records.txt");
    EXPECT_EQ(options.log, "p.jsonl");
}

TEST(ConfigFileTest, TakesEveryOptionTheDrillCanBeGiven) {
    // The text opens with a UTF-8 byte order mark, which has to be skipped or the first name would
    // not be recognised as problems. Several values sit on the edge of what is allowed: 100
    // problems, a range of 1-99 and a seed of 0. The blank before the comma in the list of skills
    // is dropped.
    const DrillOptions options = optionsFrom(
        "\xEF\xBB\xBFproblems = 100\nrange = 1-99\nsubtract-only\nno-negative\nseed = 0\n"
        "review\nexplain\nrecords = r.txt\nlog = l.jsonl\npractice\n"
        "practice-skills = borrowing ,unlike denominators\npractice-until = familiar\n"
        "hints\npictures\n");
    EXPECT_EQ(options.problemCount, 100);
    EXPECT_TRUE(options.practice);
    EXPECT_EQ(options.practiceGoal,
              (PracticeGoal{{Skill::kBorrowing, Skill::kUnlikeDenominators}, Level::kFamiliar}));
    EXPECT_TRUE(options.hints && options.pictures);
    // The seed is an optional holding 0, which must not be taken for no seed.
    EXPECT_EQ(options.settings, (ProblemSettings{1, 99, Operations::kSubtractOnly, true, 0U}));
    EXPECT_TRUE(options.review && options.explain);
    EXPECT_EQ(options.records, "r.txt");
    EXPECT_EQ(options.log, "l.jsonl");

    // Empty files, and files of comments, set nothing.
    for (const std::string text : {"", "\n", "\r\n", "# nothing\n", "\xEF\xBB\xBF"}) {
        const DrillOptions none = optionsFrom(text);
        EXPECT_EQ(none.problemCount, 10);
        EXPECT_EQ(none.settings, ProblemSettings{});
        EXPECT_FALSE(none.explain || none.review || none.records || none.log || none.noConfig ||
                     none.practice);
        EXPECT_EQ(none.practiceGoal, PracticeGoal{});
    }
}

// The example the package ships for a class is a file the drill takes.
TEST(ConfigFileTest, TheShippedExampleIsValid) {
    // The lambda takes the place of the password database, so the expected paths contain "ada"
    // whichever account runs the tests.
    const DrillOptions options =
        optionsFrom(readFile(MIXDRILL_SOURCE_DIR "/docs/examples/class.conf"),
                    [] { return std::optional<std::string>("ada"); });
    EXPECT_EQ(options.problemCount, 5);
    EXPECT_EQ(options.settings, (ProblemSettings{1, 12, Operations::kBoth, true, std::nullopt}));
    EXPECT_TRUE(options.explain && options.review);
    EXPECT_EQ(options.records, "/srv/class5b/ada.records.txt");
    EXPECT_EQ(options.log, "/srv/class5b/ada.problems.jsonl");
}

TEST(ConfigFileTest, RefusesAFaultyLineNamingTheFileAndLine) {
    struct Case {
        // A std::string rather than a character pointer, because one case contains a NUL byte:
        // "seed = 1" is 8 bytes, and with the NUL and the line end it makes the 10 that are passed
        // as the length. A pointer would stop at the NUL and lose the fault.
        std::string text;
        std::string error;  // after "mixdrill: FILE:"
    };
    // Each text has one fault to report, and the number is that of the line it stands on:
    // "problems = 0" after an empty line and a comment is reported at 3. For add-only followed by
    // subtract-only it is the second line, where the clash appears. A lone carriage return does
    // not end a line, so "explain\rbogus" is one unknown name, printed with the control byte
    // escaped. The byte 0xFF is accepted in a value, which is why that case fails only at its
    // second line.
    const Case cases[] = {
        {"bogus = 1\n", "1: unknown option 'bogus'"},
        {"rec = x\n", "1: unknown option 'rec'"},  // no abbreviations in a file
        {"--records = x\n", "1: unknown option '--records'"},
        {"\n# a comment\nproblems = 0\n",
         "3: invalid value '0' for --problems: give a whole number from 1 to 100"},
        {"range = 5\n", "1: invalid value '5' for --range: give LO-HI with 1 <= LO <= HI <= 99"},
        {"seed = -1\n",
         "1: invalid value '-1' for --seed: give a whole number from 0 to 4294967295"},
        {"problems = 5 # five\n",
         "1: invalid value '5 # five' for --problems: give a whole number from 1 to 100"},
        {"records\n", "1: option 'records' needs a value"},
        {"log =  \n", "1: option 'log' needs a value"},
        {"explain = yes\n", "1: option 'explain' takes no value"},
        {"review =\n", "1: option 'review' takes no value"},
        {"problems 5\n", "1: expected '=' after 'problems'"},
        {"= 5\n", "1: an option's name is missing before '='"},
        {"help\n", "1: option 'help' is for the command line only"},
        {"version\n", "1: option 'version' is for the command line only"},
        {"worksheet = 3\n", "1: option 'worksheet' is for the command line only"},
        {"no-config\n", "1: option 'no-config' is for the command line only"},
        {"add-only\nsubtract-only\n", "2: --add-only and --subtract-only cannot go together"},
        {"practice = yes\n", "1: option 'practice' takes no value"},
        {"practice-until\n", "1: option 'practice-until' needs a value"},
        {"practice-skills =\n", "1: option 'practice-skills' needs a value"},
        {"practice-skills = borrowing, flying\n",
         "1: invalid value 'borrowing, flying' for practice-skills: give skills by their words, "
         "split at commas, each once"},
        {"practice-skills = borrowing, regrouping\n",
         "1: invalid value 'borrowing, regrouping' for practice-skills: give skills by their "
         "words, split at commas, each once"},
        // An older log's word for borrowing is the log's alone.
        {"practice-skills = regrouping\n",
         "1: invalid value 'regrouping' for practice-skills: give skills by their words, split at "
         "commas, each once"},
        {"practice-skills = borrowing,\n",
         "1: invalid value 'borrowing,' for practice-skills: give skills by their words, split at "
         "commas, each once"},
        {"practice-until = not started\n",
         "1: invalid value 'not started' for practice-until: give practising, familiar or "
         "mastered"},
        {"explain\r\nbogus\r\n", "2: unknown option 'bogus'"},
        {"explain\rbogus\n", "1: unknown option 'explain\\x0Dbogus'"},
        {std::string("seed = 1\0\n", 10), "1: a NUL byte in the line"},
        {"\x1b[2J = 1\n", "1: unknown option '\\x1B[2J'"},
        {"records = \xff\nbad\n", "2: unknown option 'bad'"},
        {"records = 100%\n",
         "1: invalid value '100%' for --records: after '%', write u for the login name or % for "
         "a percent sign"},
        {"log = /srv/%U.jsonl\n",
         "1: invalid value '/srv/%U.jsonl' for --log: after '%', write u for the login name or % "
         "for a percent sign"},
        // Run in-process with no password database to ask.
        {"explain\nrecords = /srv/class/%u.txt\n",
         "2: invalid value '/srv/class/%u.txt' for --records: %u stands for the login name, and "
         "this account has none in the password database"},
    };
    const TempDir dir;
    const std::string path = (dir.path() / "class.conf").string();
    // One path serves for each case in turn, its contents replaced before each run.
    for (const auto& [text, error] : cases) {
        writeFile(path, text);
        // The false marks the file as one that may be absent; once it exists, its faults are still
        // fatal. A name is ready on the input, so the empty output shows that the drill stopped
        // before its dialogue and not for lack of a reply.
        const DrillRun run = drill({}, {{path, false}}, "Ada\n");
        EXPECT_EQ(run.status, 2) << text;
        EXPECT_EQ(run.out, "") << text;
        // The comparison is exact, so it also shows that a fault in a file gets no "Try 'mixdrill
        // --help'" line, unlike a fault on the command line.
        EXPECT_EQ(run.err, "mixdrill: " + path + ":" + error + "\n");
    }
}

TEST(ConfigFileTest, SaysWhenAFileCannotBeRead) {
    const TempDir dir;
    const std::string missing = (dir.path() / "missing.conf").string();
    const std::string folder = dir.path().string();
    // The escape byte is in the file's name. The file can be read, and its unknown option brings
    // the name into a message, where the byte must appear as the text \x1B and not reach the
    // terminal.
    const std::string strange = writeFile(dir.path() / "class\x1b[2J.conf", "bogus\n");
    // All 70000 bytes would form a single valid comment line, so the size is the one thing that
    // can be refused here.
    const std::string big = writeFile(dir.path() / "big.conf", std::string(70000, '#'));
    // Built a case at a time: GCC 12 in Release misreads an array of these.
    std::vector<std::pair<ConfigFile, std::string>> cases;
    // The true makes absence an error. The same missing path with false would be passed over in
    // silence, as the tests with an absent file rely on.
    cases.emplace_back(ConfigFile{missing, true},
                       missing + ": cannot read the configuration: No such file or directory");
    cases.emplace_back(ConfigFile{folder, false},
                       folder + ": cannot read the configuration: not a regular file");
    cases.emplace_back(ConfigFile{"/dev/null", false},
                       "/dev/null: cannot read the configuration: not a regular file");
    // These two files may be absent but are present, so being too large or holding a bad line is
    // still reported.
    cases.emplace_back(ConfigFile{big, false},
                       big + ": cannot read the configuration: the file is too large");
    cases.emplace_back(ConfigFile{strange, false},
                       folder + "/class\\x1B[2J.conf:1: unknown option 'bogus'");
    for (const auto& [file, error] : cases) {
        const DrillRun run = drill({}, {file}, "Ada\n");
        EXPECT_EQ(run.status, 2) << error;
        EXPECT_EQ(run.out, "") << error;
        EXPECT_EQ(run.err, "mixdrill: " + error + "\n");
    }
}

// A configuration says where the logs go, so one that another account
// may have planted (a file of theirs in /tmp, or their link) is not read:
// MIXDRILL_CONFIG=/tmp/class.conf would otherwise let a classmate send the
// drill's logs into the pupil's own files.
TEST(ConfigFileTest, ReadsNoFileAnotherAccountMayHavePlanted) {
    // Giving a file to another account takes root, so under an ordinary account the test is
    // skipped and not failed.
    if (geteuid() != 0) {
        GTEST_SKIP() << "another account's files are made with chown, as root";
    }
    // Only a number is needed: chown takes a uid whether or not any account has it.
    constexpr uid_t kClassmate = 4002;
    const TempDir dir;
    const auto tmp = dir.path() / "tmp";
    std::filesystem::create_directory(tmp);
    // 01777 is the mode /tmp usually has: everyone may create files, and the sticky bit keeps
    // accounts from removing each other's. Set explicitly, it does not depend on the umask.
    std::filesystem::permissions(tmp, std::filesystem::perms(01777));
    const std::string theirs = writeFile(tmp / "class.conf", "records = notes.txt\n");
    ASSERT_EQ(chown(theirs.c_str(), kClassmate, kClassmate), 0);
    const std::string link = (tmp / "link.conf").string();
    std::filesystem::create_symlink(theirs, link);
    // lchown changes the owner of the link itself, where chown would follow it to the file. The
    // target belongs to the classmate too at this point, yet the expected message is about the
    // link, so the link has to be judged before what it leads to.
    ASSERT_EQ(lchown(link.c_str(), kClassmate, kClassmate), 0);
    std::vector<std::pair<ConfigFile, std::string>> cases;
    cases.emplace_back(ConfigFile{theirs, true},
                       theirs +
                           ": cannot read the configuration: it belongs to another account, "
                           "in a sticky folder");
    cases.emplace_back(ConfigFile{link, true},
                       link +
                           ": cannot read the configuration: a symbolic link of another "
                           "account, in a folder others can write");
    // A file of theirs in a folder of their own, made in /tmp.
    const auto theirFolder = tmp / "theirs";
    // This folder is created without the sticky bit, so the file in it is refused for its owner
    // alone and gets a different message from the file directly in tmp.
    std::filesystem::create_directory(theirFolder);
    const std::string inTheirFolder = writeFile(theirFolder / "c.conf", "records = notes.txt\n");
    ASSERT_EQ(chown(inTheirFolder.c_str(), kClassmate, kClassmate), 0);
    ASSERT_EQ(chown(theirFolder.c_str(), kClassmate, kClassmate), 0);
    cases.emplace_back(ConfigFile{inTheirFolder, true},
                       inTheirFolder +
                           ": cannot read the configuration: it belongs to another account (a "
                           "configuration is read only from the user's own files or root's)");
    for (const auto& [file, error] : cases) {
        const DrillRun run = drill({}, {file}, "Ada\n");
        EXPECT_EQ(run.status, 2) << error;
        EXPECT_EQ(run.err, "mixdrill: " + error + "\n");
    }
    // The user's own file there, and the user's own link to it, are read.
    ASSERT_EQ(chown(theirs.c_str(), geteuid(), getegid()), 0);
    // File and link must both change hands, since either one left with the classmate would be
    // refused. The sticky folder stays as it was, which shows that ownership decides and not the
    // place.
    ASSERT_EQ(lchown(link.c_str(), geteuid(), getegid()), 0);
    for (const std::string& path : {theirs, link}) {
        // Called directly and not through the drill, so that the text read can be compared as well
        // as the absence of an error.
        const ConfigRead read = readConfigFile({path, true});
        EXPECT_FALSE(read.error) << path << ": " << read.error.value_or("");
        EXPECT_EQ(read.text, "records = notes.txt\n") << path;
    }
}

TEST(ConfigFileTest, PutsTheLoginNameForPercentU) {
    const LoginNameSource pat = [] { return std::optional<std::string>("pat"); };
    struct Case {
        std::string value;
        std::string expanded;
    };
    // The value is read from left to right, and each percent sign takes the character after it. In
    // "%%%u" the first two make one percent sign and the rest is "%u", giving "%pat"; in "%%u" the
    // pair is used up first, so the u is an ordinary letter.
    const Case cases[] = {
        {"/srv/class/%u.records.txt", "/srv/class/pat.records.txt"},
        {"%u/%u.jsonl", "pat/pat.jsonl"},
        {"100%%.txt", "100%.txt"},
        {"%%u", "%u"},
        {"%%%u", "%pat"},
        {"no percent", "no percent"},
        {"", ""},
    };
    for (const auto& [value, expanded] : cases) {
        const auto result = expandLoginName(value, pat);
        // The check comes first because std::get throws when the variant holds the error instead.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << value;
        EXPECT_EQ(std::get<std::string>(result), expanded) << value;
    }

    // These reasons are the tail of the messages a file's fault produces, after "invalid value
    // '...' for --records: ".
    const std::string badPercent = "after '%', write u for the login name or % for a percent sign";
    const std::string noName =
        "%u stands for the login name, and this account has none in the password database";
    const auto none = [] { return std::optional<std::string>(); };
    // The name is captured by value: the returned lambda outlives the parameter, so a reference
    // would dangle.
    const auto named = [](const std::string& name) {
        return [name] { return std::optional<std::string>(name); };
    };
    struct Refused {
        std::string value;
        LoginNameSource login;
        std::string reason;
    };
    // "%%%" fails on its third sign, which has nothing after it once the first two are paired. A
    // source that finds no name and an empty source give the same reason. A name that is empty, a
    // dot, two dots or has a slash is refused because in a path it would vanish, point at a folder
    // or add one.
    const Refused refused[] = {
        {"%", pat, badPercent},
        {"log%", pat, badPercent},
        {"%x.txt", pat, badPercent},
        {"%U", pat, badPercent},
        {"%%%", pat, badPercent},
        {"%u.txt", none, noName},
        {"%u.txt", {}, noName},
        {"%u.txt", named(""), "the login name '' cannot stand in a file's name"},
        {"/srv/%u/log", named(".."), "the login name '..' cannot stand in a file's name"},
        {"/srv/%u/log", named("."), "the login name '.' cannot stand in a file's name"},
        {"%u.txt", named("a/b"), "the login name 'a/b' cannot stand in a file's name"},
    };
    for (const auto& [value, login, reason] : refused) {
        const auto result = expandLoginName(value, login);
        ASSERT_TRUE(std::holds_alternative<ExpansionError>(result)) << value;
        EXPECT_EQ(std::get<ExpansionError>(result).reason, reason) << value;
    }

    // The name is looked up only for a "%u", and once a value.
    int lookups = 0;
    // Counts its calls, since the result alone cannot show how often the name was looked up:
    // "%u-%u" has two places to fill and must cost one lookup.
    const LoginNameSource counted = [&lookups] {
        ++lookups;
        return std::optional<std::string>("pat");
    };
    EXPECT_EQ(std::get<std::string>(expandLoginName("records.txt", counted)), "records.txt");
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(std::get<std::string>(expandLoginName("%u-%u", counted)), "pat-pat");
    EXPECT_EQ(lookups, 1);
}

// Only a file's records and log take "%u": on the command line the shell
// says whose they are.
TEST(ConfigFileTest, OnlyAFilesLogNamesTakeTheLoginName) {
    DrillOptions options;
    auto parsed = parseConfigText("records = %u.records.txt\nlog = logs/%u.problems.jsonl\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ConfigEntry>>(parsed));
    // The call returns an error or nothing, so false means that both entries were applied.
    EXPECT_FALSE(applyConfigEntries(std::get<std::vector<ConfigEntry>>(parsed), options,
                                    [] { return std::optional<std::string>("pat"); }));
    EXPECT_EQ(options.records, "pat.records.txt");
    EXPECT_EQ(options.log, "logs/pat.problems.jsonl");
    // Both ways of giving a value are covered, joined with an equals sign and as the next
    // argument. "100%" would be refused in a file and passes here unchanged.
    const auto commandLine = parseDrillOptions({"--records=%u.txt", "--log", "100%"});
    ASSERT_TRUE(std::holds_alternative<DrillOptions>(commandLine));
    EXPECT_EQ(std::get<DrillOptions>(commandLine).records, "%u.txt");
    EXPECT_EQ(std::get<DrillOptions>(commandLine).log, "100%");
}

TEST(ConfigFileTest, FindsTheFilesTheEnvironmentPointsAt) {
    const std::string system(kSystemConfigFile);
    struct Case {
        ConfigEnvironment environment;
        std::vector<ConfigFile> files;
    };
    // The three values are MIXDRILL_CONFIG, XDG_CONFIG_HOME and HOME. The first replaces the whole
    // list, the system file included, and its file must exist; set but empty, it leaves no files
    // at all. An empty or relative XDG_CONFIG_HOME is passed over in favour of .config under HOME,
    // and an empty HOME adds no file.
    const Case cases[] = {
        {{}, {{system, false}}},
        {{std::nullopt, std::nullopt, "/home/ada"},
         {{system, false}, {"/home/ada/.config/mixdrill/mixdrill.conf", false}}},
        {{std::nullopt, "/xdg", "/home/ada"},
         {{system, false}, {"/xdg/mixdrill/mixdrill.conf", false}}},
        {{std::nullopt, "", "/home/ada"},
         {{system, false}, {"/home/ada/.config/mixdrill/mixdrill.conf", false}}},
        {{std::nullopt, "xdg", "/home/ada"},
         {{system, false}, {"/home/ada/.config/mixdrill/mixdrill.conf", false}}},
        {{std::nullopt, std::nullopt, ""}, {{system, false}}},
        {{"class.conf", "/xdg", "/home/ada"}, {{"class.conf", true}}},
        {{"", "/xdg", "/home/ada"}, {}},
    };
    for (const auto& [environment, files] : cases) {
        // The comparison includes the order, which matters because a later file overrides an
        // earlier one.
        EXPECT_EQ(configFilesFor(environment), files)
            << environment.mixdrillConfig.value_or("-") << " "
            << environment.xdgConfigHome.value_or("-") << " " << environment.home.value_or("-");
    }
}

// The header of a one-problem worksheet shows the settings in force.
std::string worksheetHeader(const DrillRun& run) {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The header ends at the first empty line. Without one, find returns npos and substr gives the
    // whole output, so the comparison that follows would show everything.
    return run.out.substr(0, run.out.find("\n\n"));
}

TEST(ConfigFileTest, ALaterSourceOverridesAnEarlierOne) {
    const TempDir dir;
    // The two files overlap in the seed alone, so the results show whether settings are replaced
    // one by one or a file at a time.
    const ConfigFile system{writeFile(dir.path() / "system.conf", "range = 2-12\nseed = 5\n"),
                            false};
    const ConfigFile user{writeFile(dir.path() / "user.conf", "seed = 7\nadd-only\n"), false};
    // May be absent, and is: it has to be skipped without a message wherever it stands in the
    // list, as the header helper insists on an empty err.
    const ConfigFile absent{(dir.path() / "absent.conf").string(), false};
    const std::vector<std::string> sheet{"--worksheet", "1"};

    EXPECT_EQ(worksheetHeader(drill(sheet, {system, absent})),
              "Worksheet: 1 problem, add/subtract mixed numbers, seed 5\n"
              "Numerators 2-12, denominators 2-12\n"
              "Answer with mixed numbers in lowest terms.");
    EXPECT_EQ(worksheetHeader(drill(sheet, {absent, system, user})),
              "Worksheet: 1 problem, add mixed numbers, seed 7\n"
              "Numerators 2-12, denominators 2-12\n"
              "Answer with mixed numbers in lowest terms.");
    // The command line's choice of operation replaces the file's.
    EXPECT_EQ(
        worksheetHeader(drill({"--worksheet=1", "--subtract-only", "--seed", "9"}, {system, user})),
        "Worksheet: 1 problem, subtract mixed numbers, seed 9\n"
        "Numerators 2-12, denominators 2-12\n"
        "Answer with mixed numbers in lowest terms.");
    // A file's choice replaces an earlier file's, too.
    const ConfigFile subtract{writeFile(dir.path() / "subtract.conf", "subtract-only\n"), false};
    // Within one file add-only and subtract-only clash, but across files the later choice wins.
    // The user's seed of 7 stays, since the second file does not mention it, and the range falls
    // back to 1-10 because the system file is not in this list.
    EXPECT_EQ(worksheetHeader(drill(sheet, {user, subtract})),
              "Worksheet: 1 problem, subtract mixed numbers, seed 7\n"
              "Numerators 1-10, denominators 1-10\n"
              "Answer with mixed numbers in lowest terms.");
    // --no-config, even shortened, reads none.
    const std::string plain =
        "Worksheet: 1 problem, add/subtract mixed numbers, seed 1797256800\n"
        "Numerators 1-10, denominators 1-10\n"
        "Answer with mixed numbers in lowest terms.";
    // The seed in the expected text, 1797256800, is the fixed start time in seconds since 1970.
    EXPECT_EQ(worksheetHeader(drill({"--worksheet=1", "--no-config"}, {system, user})), plain);
    // The shortened option is accepted here though names in a file must be written in full, and it
    // works before or after the other arguments.
    EXPECT_EQ(worksheetHeader(drill({"--no-c", "--worksheet=1"}, {system, user})), plain);
    EXPECT_EQ(worksheetHeader(drill(sheet, {})), plain);
}

TEST(ConfigFileTest, TheCommandLineIsJudgedOnItsOwn) {
    const TempDir dir;
    const ConfigFile broken{writeFile(dir.path() / "broken.conf", "bogus\n"), false};
    const ConfigFile addOnly{writeFile(dir.path() / "add.conf", "add-only\n"), false};

    // Help and the version need no configuration, even a broken one.
    const DrillRun help = drill({"--help"}, {broken});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, kDrillHelp);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(drill({"-V"}, {broken}).status, 0);
    // Nor does --no-config.
    EXPECT_EQ(drill({"--no-config"}, {broken}, "Ada\n").err, "");

    // Both operations on one command line are still refused, whatever a file says.
    const DrillRun both = drill({"--add-only", "--subtract-only"}, {addOnly});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err,
              "mixdrill: --add-only and --subtract-only cannot go together\n"
              "Try 'mixdrill --help' for more information.\n");
    // Pictures want explanations or hints from one source or another, once
    // every source is read.
    const ConfigFile pictures{writeFile(dir.path() / "pictures.conf", "pictures\n"), false};
    // The input ends right after the name, and the drill still exits with 0, so the status shows
    // that the combination was accepted.
    EXPECT_EQ(drill({"--hints"}, {pictures}, "Ada\n").status, 0);
    // No single line is at fault here, since another source might have supplied the missing
    // option. The message therefore names no file or line and closes with the pointer to the help.
    const DrillRun alone = drill({}, {pictures});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err,
              "mixdrill: --pictures needs --explain or --hints\n"
              "Try 'mixdrill --help' for more information.\n");
    // A faulty command line is refused before any file is read.
    const DrillRun bad = drill({"--problems=0"}, {broken});
    // Both the argument and the file are faulty, so the message shows which was looked at first:
    // it names --problems and not broken.conf.
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err,
              "mixdrill: invalid value '0' for --problems: give a whole number from 1 to 100\n"
              "Try 'mixdrill --help' for more information.\n");
}

TEST(ConfigFileTest, NoFileOrAnEmptyOneLeavesTheDrillAsItIs) {
    const TempDir dir;
    // With no file, the records go to records.txt in the working directory, so the test moves into
    // its temporary folder. The working directory belongs to the whole process, and it is put back
    // before the first expectation so that later tests start where they should.
    const std::filesystem::path work = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // Ten numbers with an empty line among them, then y and one more number before the input
    // stops, so the two runs are compared through an odd reply and an early end as well.
    const std::string input = "Ada\n1\n2\n3\n\n4\n5\n6\n7\n8\n9\n10\ny\n1\n";
    const DrillRun unconfigured = drill({}, {}, input);
    const std::string unconfiguredRecords = readFile("records.txt");
    // Removes the first run's records, so that what is read after the second run was written by
    // that run.
    std::filesystem::remove("records.txt");
    const ConfigFile comments{writeFile(dir.path() / "comments.conf", "# nothing yet\n\n"), false};
    const ConfigFile absent{(dir.path() / "absent.conf").string(), false};
    const DrillRun configured = drill({}, {absent, comments}, input);
    const std::string configuredRecords = readFile("records.txt");
    std::filesystem::current_path(work);

    EXPECT_EQ(configured.status, 0);
    // The whole output can be compared because the fixed clock gives both runs the same seed and
    // time.
    EXPECT_EQ(configured.out, unconfigured.out);
    EXPECT_EQ(configured.err, "");
    EXPECT_EQ(unconfigured.err, "");
    // Guards against two runs that agree only because neither got as far as the results.
    EXPECT_NE(configured.out.find("Test results for Ada:\n"), std::string::npos);
    EXPECT_EQ(configuredRecords, unconfiguredRecords);
    EXPECT_NE(configuredRecords.find("Test results for Ada:\n"), std::string::npos);
}

// The built drill finds a user's file where the environment says, and its
// paths are relative to the working directory.
TEST(ConfigFileTest, TheProgramFindsTheUsersFile) {
    // The program looks for its system file by itself, and a test cannot hand it another list, so
    // a machine that has one would give other results.
    if (std::filesystem::exists(kSystemConfigFile)) {
        GTEST_SKIP() << kSystemConfigFile << " is there, and would be read too";
    }
    const TempDir dir;
    const std::string conf = "# class 4B\nrecords = class.txt\nproblems = 2\n";
    std::filesystem::create_directories(dir.path() / "xdg" / "mixdrill");
    writeFile(dir.path() / "xdg" / "mixdrill" / "mixdrill.conf", conf);
    std::filesystem::create_directories(dir.path() / "home" / ".config" / "mixdrill");
    writeFile(dir.path() / "home" / ".config" / "mixdrill" / "mixdrill.conf", conf);
    const std::string xdg = "XDG_CONFIG_HOME=" + (dir.path() / "xdg").string();
    const std::string home = "HOME=" + (dir.path() / "home").string();

    // A bare name stands for a variable that must not be set. MIXDRILL_CONFIG in particular may
    // not be merely empty, since that would turn off every file and the expected class.txt would
    // not appear. The second round has no XDG_CONFIG_HOME, so the file is found through HOME.
    for (const auto& environment : {std::vector<std::string>{"MIXDRILL_CONFIG", xdg},
                                    {"MIXDRILL_CONFIG", home, "XDG_CONFIG_HOME"}}) {
        // The replies are the name, one answer for each of the two problems the file asks for, and
        // n to stop.
        const auto run = runCommand({MIXDRILL_BINARY}, dir.path(), "Pat\n1\n1\nn\n", environment);
        EXPECT_EQ(run.exitStatus, 0) << environment[1];
        EXPECT_EQ(run.errors, "") << environment[1];
        const std::string records = readFile(dir.path() / "class.txt");
        EXPECT_NE(records.find("Test results for Pat:\n"), std::string::npos) << environment[1];
        EXPECT_NE(records.find("2 problems, add/subtract"), std::string::npos) << environment[1];
        // The file's records setting replaces the default name and does not add a second log.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "records.txt"));
        // Otherwise the second round could pass on the file the first one left.
        std::filesystem::remove(dir.path() / "class.txt");
    }
}

// The built drill, as a class's machines would run it: a file named by the
// environment, or none.
TEST(ConfigFileTest, TheProgramWritesWhereItsConfigurationSays) {
    const TempDir dir;
    // An empty MIXDRILL_CONFIG reads no file, not even the user's: the plain drill.
    std::filesystem::create_directories(dir.path() / "xdg" / "mixdrill");
    // If this file were read, the records would say 2 problems where the test looks for 10.
    writeFile(dir.path() / "xdg" / "mixdrill" / "mixdrill.conf", "problems = 2\n");
    const std::string xdg = "XDG_CONFIG_HOME=" + (dir.path() / "xdg").string();
    std::string tenReplies = "Pat\n";
    // One reply for each of the default ten problems; the n added in the call ends the drill.
    for (int i = 0; i < 10; ++i) {
        tenReplies.append("1\n");
    }
    const auto none =
        runCommand({MIXDRILL_BINARY}, dir.path(), tenReplies + "n\n", {xdg, "MIXDRILL_CONFIG="});
    EXPECT_EQ(none.exitStatus, 0);
    EXPECT_EQ(none.errors, "");
    EXPECT_NE(readFile(dir.path() / "records.txt").find("10 problems, add/subtract"),
              std::string::npos);

    // A log the configuration names that cannot be written is said once.
    writeFile(dir.path() / "class.conf", "records = no/such/folder/records.txt\n");
    // The y asks for a second round, so the record fails to be written twice while the message is
    // expected once. The lost record does not change the exit status, and --problems=1 keeps each
    // round to one answer.
    const auto lost = runCommand({MIXDRILL_BINARY, "--problems=1"}, dir.path(), "Pat\n1\ny\n1\nn\n",
                                 {"MIXDRILL_CONFIG=class.conf"});
    EXPECT_EQ(lost.exitStatus, 0);
    EXPECT_EQ(lost.errors,
              "mixdrill: no/such/folder/records.txt: cannot write the record: "
              "No such file or directory\n");

    // A file MIXDRILL_CONFIG names must be there.
    const auto missing = runCommand({MIXDRILL_BINARY}, dir.path(), "Pat\n1\n1\nn\n",
                                    {"MIXDRILL_CONFIG=absent.conf"});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(missing.output, "");
    EXPECT_EQ(missing.errors,
              "mixdrill: absent.conf: cannot read the configuration: No such file or directory\n");
}

// The login name of the account running the tests, as the drill finds it.
std::optional<std::string> ownLoginName() {
    // The entry points to storage the C library owns and may overwrite at the next lookup, so the
    // name is copied into a string before returning. An account with no entry gives a null
    // pointer, which becomes an empty optional.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? std::optional<std::string>(entry->pw_name) : std::nullopt;
}

// One system file for a whole class: each account's logs under its login
// name, whatever name is typed.
TEST(ConfigFileTest, TheProgramPutsTheLoginNameInTheLogsNames) {
    const auto login = ownLoginName();
    if (!login) {
        GTEST_SKIP() << "this account has no entry in the password database";
    }
    const TempDir dir;
    // The folder has to be there beforehand: the drill does not create the folders in a log's
    // path, and a missing one makes the write fail.
    std::filesystem::create_directory(dir.path() / "class");
    writeFile(dir.path() / "class.conf",
              "records = class/%u.records.txt\nlog = class/%u.problems.jsonl\nproblems = 1\n");
    // The typed name looks like a path that climbs out of the folder. It must turn up as text
    // inside both logs and have no part in where they are written.
    const auto run = runCommand({MIXDRILL_BINARY}, dir.path(), "Sam/../../x\n1\nn\n",
                                {"MIXDRILL_CONFIG=class.conf", "HOME=" + dir.path().string()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(readFile(dir.path() / "class" / (*login + ".records.txt"))
                  .find("Test results for Sam/../../x:\n"),
              std::string::npos);
    EXPECT_NE(readFile(dir.path() / "class" / (*login + ".problems.jsonl")).find("\"Sam/../../x\""),
              std::string::npos);
    // Counts what is in the class folder: the two logs named after the login and nothing made from
    // the typed name.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(dir.path() / "class")) {
        ++files;
    }
    EXPECT_EQ(files, 2U);

    // "%%" is a percent sign; any other "%" is refused before any dialogue.
    writeFile(dir.path() / "class.conf", "records = 100%%.txt\nproblems = 1\n");
    const auto percent =
        runCommand({MIXDRILL_BINARY}, dir.path(), "Sam\n1\nn\n", {"MIXDRILL_CONFIG=class.conf"});
    EXPECT_EQ(percent.errors, "");
    EXPECT_NE(readFile(dir.path() / "100%.txt").find("Test results for Sam:\n"), std::string::npos);
    writeFile(dir.path() / "class.conf", "problems = 1\nrecords = %user.txt\nlog = 5%\n");
    const auto refused =
        runCommand({MIXDRILL_BINARY}, dir.path(), "Sam\n1\nn\n", {"MIXDRILL_CONFIG=class.conf"});
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.errors,
              "mixdrill: class.conf:3: invalid value '5%' for --log: after '%', write u for the "
              "login name or % for a percent sign\n");
}

// An account the password database does not know has no name to put in
// the logs' names: the drill says so rather than make one up.
TEST(ConfigFileTest, TheProgramRefusesPercentUForAnAccountWithNoName) {
    // The test needs a uid with no entry in the password database; should this machine have one
    // for it, the check below skips the test.
    constexpr uid_t kNobodyKnows = 4099;
    if (geteuid() != 0) {
        GTEST_SKIP() << "running the drill as another account needs root";
    }
    if (getpwuid(kNobodyKnows) != nullptr) {
        GTEST_SKIP() << "uid " << kNobodyKnows << " has an entry in the password database";
    }
    const TempDir dir;
    // The drill will run under another uid, which has to be able to enter this folder for the
    // program and the file. The file itself belongs to root, whose configurations any account may
    // use, so the owner check lets it through and only the "%u" is refused.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    writeFile(dir.path() / "class.conf", "problems = 1\nrecords = %u.records.txt\n");
    // A copy the account can run wherever the build folder is.
    const auto drill = dir.path() / "mixdrill";
    std::filesystem::copy_file(MIXDRILL_BINARY, drill);
    ASSERT_EQ(chmod(drill.c_str(), 0755), 0);
    const std::string uid = std::to_string(kNobodyKnows);
    // setpriv changes user and group, drops the extra groups and then runs the drill in its place,
    // so the status and output collected are the drill's own.
    const auto run = runCommand(
        {"/usr/bin/setpriv", "--reuid=" + uid, "--regid=" + uid, "--clear-groups", drill.string()},
        dir.path(), "Sam\n1\nn\n", {"MIXDRILL_CONFIG=class.conf", "HOME=/nonexistent"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors,
              "mixdrill: class.conf:2: invalid value '%u.records.txt' for --records: %u stands for "
              "the login name, and this account has none in the password database\n");
    // An empty login name put in for "%u" would have produced this very file name.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ".records.txt"));
}

}  // namespace
}  // namespace mixdrill
