#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "files/log_folder.h"
#include "installed_locale.h"
#include "read_file.h"
#include "run_program.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::localeInstalled;
using testing::runCommand;
using testing::runProgram;
using testing::TempDir;

// One test by each of three learners, each in a run of the drill of its own.
void playThreeLearners(const std::filesystem::path& dir) {
    std::string replies;
    for (int i = 0; i < 10; ++i) {
        replies += "1\n";
    }
    for (const char* name : {"Pat 100%", "Quinn", "Ray"}) {
        ASSERT_EQ(runProgram(dir, std::string(name) + "\n" + replies + "n\n").exitStatus, 0);
    }
}

TEST(ProgressProgramTest, ReadsTheLogThatTheDrillWrote) {
    TempDir dir;
    playThreeLearners(dir.path());

    // By default the log of the working directory; the trend follows the
    // locale's character set.
    const auto table = runCommand({MIXDRILL_PROGRESS_BINARY}, dir.path(), "", {"LC_ALL=C"});
    EXPECT_EQ(table.exitStatus, 0);
    EXPECT_EQ(table.errors, "");
    EXPECT_TRUE(table.output.starts_with("learner   tests  first"));
    EXPECT_NE(table.output.find("\nPat 100%      1  "), std::string::npos) << table.output;
    EXPECT_NE(table.output.find("total: 3 learners, 3 tests, "), std::string::npos);
    const auto blocks = runCommand({MIXDRILL_PROGRESS_BINARY}, dir.path(), "", {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(table.output.size() + 6, blocks.output.size());  // three 3-byte blocks

    // The same log on standard input, as CSV.
    const auto csv = runCommand({MIXDRILL_PROGRESS_BINARY, "--csv", "-"}, dir.path(),
                                testing::readFile(dir.path() / "records.txt"));
    EXPECT_EQ(csv.exitStatus, 0);
    EXPECT_EQ(std::count(csv.output.begin(), csv.output.end(), '\n'), 4) << csv.output;
    EXPECT_NE(csv.output.find("\r\nQuinn,"), std::string::npos);
}

TEST(ProgressProgramTest, ExitStatusTellsWhatWentWrong) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{}, 1},  // no records.txt here
        {{"--version"}, 0},
        {{"--help"}, 0},
        {{"--no-such-option"}, 2},
        {{"-"}, 0},
    };
    for (const auto& [args, status] : cases) {
        std::vector<std::string> argv = {MIXDRILL_PROGRESS_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = runCommand(argv, dir.path(), "");
        EXPECT_EQ(run.exitStatus, status) << (args.empty() ? "" : args.front());
    }
}

TEST(ProgressProgramTest, StandardInputNamedTwiceIsReadOnceAsAStream) {
    // Large enough (over 16 MiB) to be a file that could be read in stretches.
    TempDir dir;
    playThreeLearners(dir.path());
    const std::string threeRecords = testing::readFile(dir.path() / "records.txt");
    std::string log;
    constexpr int kCopies = 15000;
    log.reserve(threeRecords.size() * kCopies);
    for (int i = 0; i < kCopies; ++i) {
        log += threeRecords;
    }
    ASSERT_GT(log.size(), std::size_t{16} << 20);
    const auto run = runCommand({MIXDRILL_PROGRESS_BINARY, "-", "-"}, dir.path(), log);
    EXPECT_EQ(run.exitStatus, 0);
    // Read twice, the copies would be twice as many.
    EXPECT_NE(run.output.find("total: 3 learners, 3 tests, "), std::string::npos) << run.output;
    EXPECT_EQ(run.errors, "mixdrill-progress: -: dropped 44997 duplicate tests\n");
}

TEST(ProgressProgramTest, CountsOnceWhatAPipeAndAFileShare) {
    TempDir dir;
    playThreeLearners(dir.path());
    const std::string log = testing::readFile(dir.path() / "records.txt");
    for (const auto& files : {std::vector<std::string>{"-", "records.txt"},
                              std::vector<std::string>{"records.txt", "-"}}) {
        std::vector<std::string> argv = {MIXDRILL_PROGRESS_BINARY};
        argv.insert(argv.end(), files.begin(), files.end());
        // Standard input is a pipe here: it cannot be read again.
        const auto run = runCommand(argv, dir.path(), log);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_NE(run.output.find("total: 3 learners, 3 tests, "), std::string::npos) << run.output;
        EXPECT_EQ(run.errors,
                  "mixdrill-progress: " + files.back() + ": dropped 3 duplicate tests\n");
    }
}

TEST(ProgressProgramTest, APageSentToStandardOutputGoesThereAlone) {
    TempDir dir;
    playThreeLearners(dir.path());
    const auto run =
        runCommand({"/bin/sh", "-c", "exec \"$0\" --html /dev/stdout records.txt >page.html",
                    MIXDRILL_PROGRESS_BINARY},
                   dir.path(), "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    const std::string page = testing::readFile(dir.path() / "page.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page.substr(0, 200);
    EXPECT_TRUE(page.ends_with("</html>\n"));
    EXPECT_EQ(page.find("total:"), std::string::npos);
}

// As a shell's process substitution hands it over: a name in /dev/fd whose
// link only the kernel can follow, to a pipe.
TEST(ProgressProgramTest, APageGoesIntoAPipeNamedInDevFd) {
    TempDir dir;
    playThreeLearners(dir.path());
    const auto run = runCommand(
        {"/bin/sh", "-c", "\"$0\" --html /dev/fd/3 records.txt 3>&1 >/dev/null | cat >page.html",
         MIXDRILL_PROGRESS_BINARY},
        dir.path(), "");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "");
    const std::string page = testing::readFile(dir.path() / "page.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n")) << page.substr(0, 200);
    EXPECT_TRUE(page.ends_with("</html>\n"));
}

TEST(ProgressProgramTest, KeepsTheDefaultLogFromBecomingThePage) {
    TempDir dir;
    playThreeLearners(dir.path());
    const std::string log = testing::readFile(dir.path() / "records.txt");
    // A slip for --html week.html records.txt: records.txt is read by default.
    const auto run =
        runCommand({MIXDRILL_PROGRESS_BINARY, "--html", "records.txt"}, dir.path(), "");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(run.errors.starts_with(
        "mixdrill-progress: --html records.txt: that is a log to read; the page would replace "
        "it\n"))
        << run.errors;
    EXPECT_EQ(testing::readFile(dir.path() / "records.txt"), log);
}

TEST(ProgressProgramTest, WritesNothingIntoAFileItReads) {
    TempDir dir;
    playThreeLearners(dir.path());
    const std::string log = testing::readFile(dir.path() / "records.txt");
    std::ofstream(dir.path() / "list.txt") << "Ada\n";
    for (const char* into : {"records.txt", "list.txt"}) {
        const auto run =
            runCommand({"/bin/sh", "-c", std::string("exec \"$0\" --class list.txt >>") + into,
                        MIXDRILL_PROGRESS_BINARY},
                       dir.path(), "");
        EXPECT_EQ(run.exitStatus, 2) << into;
        EXPECT_TRUE(run.errors.starts_with("mixdrill-progress: standard output goes to " +
                                           std::string(into) +
                                           ", a file to read; the summary would go into it\n"))
            << run.errors;
    }
    EXPECT_EQ(testing::readFile(dir.path() / "records.txt"), log);
    EXPECT_EQ(testing::readFile(dir.path() / "list.txt"), "Ada\n");
}

// A pupil's file of a terabyte of holes costs the pupil no disk, and would
// cost the teacher's summary hours; a log past the teacher's limit is left
// out the same way, each with one warning naming it, and the rest is read.
TEST(ProgressProgramTest, LeavesOutAFileOfHolesAndOneLargerThanTheLimit) {
    TempDir dir;
    const auto folder = dir.path() / "class";
    std::filesystem::create_directory(folder);
    playThreeLearners(folder);
    const auto holes = folder / "mallory.problems.jsonl";
    std::ofstream(holes).close();
    std::filesystem::resize_file(holes, std::uintmax_t{1} << 40);
    const std::string records = std::to_string(std::filesystem::file_size(folder / "records.txt"));
    const std::string holesSaid =
        "mixdrill-progress: class/mallory.problems.jsonl: not read: its size (1099511627776 "
        "bytes) is mostly holes, only 0 bytes are on disk\n";
    const auto run =
        runCommand({"/usr/bin/timeout", "20", MIXDRILL_PROGRESS_BINARY, "class"}, dir.path(), "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, holesSaid);
    EXPECT_NE(run.output.find("total: 3 learners, 3 tests, "), std::string::npos) << run.output;

    const auto limited = runCommand({"/usr/bin/timeout", "20", MIXDRILL_PROGRESS_BINARY,
                                     "--max-log-size", "1K", "class", "--json"},
                                    dir.path(), "");
    EXPECT_EQ(limited.exitStatus, 1);
    EXPECT_EQ(limited.errors, holesSaid +
                                  "mixdrill-progress: class/records.txt: not read: " + records +
                                  " bytes, more than the largest log read (1024 bytes)\n");
    for (const char* size : {"0", "1X", "-1", "9999999999T", ""}) {
        const auto bad =
            runCommand({MIXDRILL_PROGRESS_BINARY, "--max-log-size", size}, dir.path(), "");
        EXPECT_EQ(bad.exitStatus, 2) << size;
        EXPECT_TRUE(
            bad.errors.starts_with("mixdrill-progress: --max-log-size needs a size such "
                                   "as 4G, 500M or 100000, not '" +
                                   std::string(size) + "'\n"))
            << bad.errors;
    }
}

// Past a file-size limit the page's write fails as any other does: said,
// the exit status 1, and no hidden file left beside it.
TEST(ProgressProgramTest, APageOverTheFileSizeLimitIsAFailedWrite) {
    TempDir dir;
    playThreeLearners(dir.path());
    const auto run = runCommand({"/bin/bash", "-c", "ulimit -f 4 && exec \"$0\" --html page.html",
                                 MIXDRILL_PROGRESS_BINARY},
                                dir.path(), "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, "mixdrill-progress: page.html: cannot write the page: File too large\n");
    EXPECT_NE(run.output.find("total: 3 learners, 3 tests, "), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "records.txt");
    }
}

// A log a pupil forged, or one of another class that landed in the folder:
// the teacher leaves it out by name, and the rest of the folder is read.
TEST(ProgressProgramTest, LeavesOutOfAFolderTheFilesExcluded) {
    TempDir dir;
    const auto folder = dir.path() / "class";
    std::filesystem::create_directory(folder);
    playThreeLearners(folder);
    ASSERT_EQ(runCommand({MIXDRILL_BINARY, "--records", "class/zed.txt"}, dir.path(),
                         "Zed\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\nn\n")
                  .exitStatus,
              0);
    const auto all = runCommand({MIXDRILL_PROGRESS_BINARY, "class"}, dir.path(), "");
    EXPECT_NE(all.output.find("total: 4 learners, 4 tests, "), std::string::npos) << all.output;
    const auto left = runCommand({MIXDRILL_PROGRESS_BINARY, "--exclude", "class/zed.txt",
                                  "--exclude=./class/../class/zed.txt", "class"},
                                 dir.path(), "");
    EXPECT_EQ(left.exitStatus, 0);
    EXPECT_EQ(left.errors, "");
    EXPECT_NE(left.output.find("total: 3 learners, 3 tests, "), std::string::npos) << left.output;
    EXPECT_EQ(left.output.find("Zed"), std::string::npos);
    const auto wrong = runCommand({MIXDRILL_PROGRESS_BINARY, "--exclude", "class/zoe.txt", "class"},
                                  dir.path(), "");
    EXPECT_EQ(wrong.exitStatus, 2);
    EXPECT_TRUE(wrong.errors.starts_with(
        "mixdrill-progress: --exclude class/zoe.txt: no such file to leave out\n"))
        << wrong.errors;
    EXPECT_EQ(wrong.output, "");
}

// A record a pupil dated 2099 in their own log would make every classmate
// "did not practise" and stretch the page's dates: a test that starts more
// than a day after the summary's clock is set aside, and its file named.
TEST(ProgressProgramTest, SetsAsideATestDatedAfterItsClock) {
    const std::string records = std::string(MIXDRILL_FIXTURES) + "/class_fortnight_records.txt";
    const std::string problems = std::string(MIXDRILL_FIXTURES) + "/class_fortnight_problems.jsonl";
    const TempDir dir;
    // 2026-12-16 12:00 UTC: the tests of the 17th are more than a day later.
    const std::vector<std::string> clock = {"TZ=UTC0", "SOURCE_DATE_EPOCH=1797422400"};
    const auto run =
        runCommand({MIXDRILL_PROGRESS_BINARY, "--json", records, problems}, dir.path(), "", clock);
    EXPECT_EQ(run.exitStatus, 0);
    const auto json = nlohmann::json::parse(run.output);
    EXPECT_EQ(json["total"]["last"], "2026-12-17") << run.output.substr(0, 400);
    const std::string after =
        " dated after 2026-12-17T12:00:00+00:00, more than a day past this summary's clock\n";
    EXPECT_EQ(run.errors, "mixdrill-progress: " + records + ": set aside 1 test" + after +
                              "mixdrill-progress: " + problems + ": set aside 10 answers" + after);
    // With the clock past them, nothing is set aside.
    const auto later = runCommand({MIXDRILL_PROGRESS_BINARY, records, problems}, dir.path(), "",
                                  {"TZ=UTC0", "SOURCE_DATE_EPOCH=1797681600"});
    EXPECT_EQ(later.errors, "");
}

// The moment after which tests are set aside is written as the teacher's
// language writes a day, not as the logs do.
TEST(ProgressProgramTest, SaysTheDayOfTestsSetAsideAsTheLanguageWritesIt) {
    const std::string records = std::string(MIXDRILL_FIXTURES) + "/class_fortnight_records.txt";
    const TempDir dir;
    struct Case {
        const char* locale;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "1 Test mit Datum nach 17.12.2026 12:00:00+00:00 beiseitegelegt"},
        {"fr_FR.UTF-8", "17/12/2026 12:00:00+00:00"},
        {"es_ES.UTF-8", "17/12/2026 12:00:00+00:00"},
        {"pt_BR.UTF-8", "17/12/2026 12:00:00+00:00"},
    };
    for (const auto& [locale, said] : cases) {
        if (!localeInstalled(locale)) {
            GTEST_SKIP() << locale << " is not installed";
        }
        const auto run = runCommand(
            {MIXDRILL_PROGRESS_BINARY, "--json", records}, dir.path(), "",
            {"TZ=UTC0", "SOURCE_DATE_EPOCH=1797422400", "LC_ALL", std::string("LANG=") + locale,
             std::string("MIXDRILL_LOCALEDIR=") + MIXDRILL_BUILD_LOCALEDIR});
        EXPECT_NE(run.errors.find(said), std::string::npos) << locale << ": " << run.errors;
        EXPECT_EQ(run.errors.find("2026-12-17"), std::string::npos) << locale << ": " << run.errors;
    }
}

TEST(ProgressProgramTest, SaysSoWhenItsOutputCannotBeWritten) {
    TempDir dir;
    playThreeLearners(dir.path());
    struct Case {
        const char* redirect;
        const char* reason;
    };
    for (const auto& [redirect, reason] :
         {Case{">/dev/full", "No space left on device"}, Case{">&-", "Bad file descriptor"}}) {
        const auto run = runCommand(
            {"/bin/sh", "-c", std::string("exec \"$0\" ") + redirect, MIXDRILL_PROGRESS_BINARY},
            dir.path(), "");
        EXPECT_EQ(run.exitStatus, 1) << redirect;
        EXPECT_EQ(run.errors,
                  std::string("mixdrill-progress: cannot write the output: ") + reason + "\n")
            << redirect;
    }
}

TEST(ProgressProgramTest, APipeWithNoReaderGetsNoPageAndTheTableStillComesOut) {
    TempDir dir;
    playThreeLearners(dir.path());
    ASSERT_EQ(mkfifo((dir.path() / "page.pipe").c_str(), 0600), 0);
    // Under a watchdog: opened as a file is, a pipe with no reader waits
    // for one for ever.
    const auto run = runCommand({"/usr/bin/timeout", "-s", "KILL", "60", MIXDRILL_PROGRESS_BINARY,
                                 "--html", "page.pipe", "records.txt"},
                                dir.path(), "", {"LC_ALL=C"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors,
              "mixdrill-progress: page.pipe: cannot write the page: the pipe has no reader\n");
    EXPECT_NE(run.output.find("total: 3 learners, 3 tests, "), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "page.pipe"));
}

// A teacher who names a folder for the page (`--html ~/`) is told that it
// is a folder, not that the folder above may not be written; nothing is
// left in either.
TEST(ProgressProgramTest, AFolderNamedForThePageIsSaidToBeOne) {
    TempDir dir;
    playThreeLearners(dir.path());
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    std::filesystem::create_directory(dir.path() / "home");
    std::vector<std::string> summariser = {MIXDRILL_PROGRESS_BINARY};
    const TempDir bin;
    if (geteuid() == 0) {
        // As an account that may write nothing here, with a copy it can
        // run wherever the build folder is.
        ASSERT_EQ(chmod(bin.path().c_str(), 0755), 0);
        const auto copy = bin.path() / "mixdrill-progress";
        std::filesystem::copy_file(MIXDRILL_PROGRESS_BINARY, copy);
        summariser = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                      copy.string()};
    }
    for (const char* page : {"home", "home/", "home/."}) {
        std::vector<std::string> argv = summariser;
        argv.insert(argv.end(), {"--html", page, "records.txt"});
        const auto run = runCommand(argv, dir.path(), "", {"LC_ALL=C"});
        EXPECT_EQ(run.exitStatus, 1) << page;
        EXPECT_EQ(run.errors, std::string("mixdrill-progress: ") + page +
                                  ": cannot write the page: Is a directory\n");
        EXPECT_NE(run.output.find("total: 3 learners, 3 tests, "), std::string::npos) << page;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "home"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2);  // records.txt and home
}

// Today in UTC, as the page writes a day.
std::string todayInUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::string day(10, '\0');
    day.resize(std::strftime(day.data(), day.size() + 1, "%Y-%m-%d", &utc));
    return day;
}

TEST(ProgressProgramTest, SourceDateEpochGivesTheDayMadeWhenItCanBeWritten) {
    const std::string records = std::string(MIXDRILL_FIXTURES) + "/class_fortnight_records.txt";
    TempDir dir;
    struct Case {
        const char* epoch;
        const char* made;  // nullptr: today, by the clock
    };
    const Case cases[] = {
        {"1797681600", "2026-12-19"},
        {"253402300799", "9999-12-31"},  // the last second of a four-digit year
        {"253402300800", nullptr},       // 10000-01-01
        {"99999999999999999", nullptr},  // past any year the zone can give
        {"-1", "1969-12-31"},
        {"-62135596800", "0001-01-01"},  // the first second of the year 1
        {"-62135596801", nullptr},       // a second earlier: the year before 1
        {"-99999999999999999", nullptr},
        {"12x", nullptr},
    };
    for (const auto& [epoch, made] : cases) {
        const std::string before = todayInUtc();
        const auto run =
            runCommand({MIXDRILL_PROGRESS_BINARY, "--html", "page.html", records}, dir.path(), "",
                       {"TZ=UTC0", std::string("SOURCE_DATE_EPOCH=") + epoch});
        const std::string after = todayInUtc();
        ASSERT_EQ(run.exitStatus, 0) << epoch;
        const std::string page = testing::readFile(dir.path() / "page.html");
        // A clock before the tests sets them aside, and the page shows none.
        const auto madeOn = [&](const std::string& day) {
            return page.find(", made " + day + "</h1>") != std::string::npos;
        };
        if (made != nullptr) {
            EXPECT_TRUE(madeOn(made)) << epoch;
        } else {
            EXPECT_TRUE(madeOn(before) || madeOn(after)) << epoch << ": " << page.substr(0, 600);
        }
    }
}

// The class's skills come from the drill's own configuration: a file that
// sets practice-skills marks them; one with a faulty line marks none.
TEST(ProgressProgramTest, MarksTheSkillsTheDrillsConfigurationSetsForTheClass) {
    const TempDir dir;
    const std::string log = std::string(MIXDRILL_FIXTURES) + "/class_fortnight_problems.jsonl";
    const auto marked = [&](const std::string& config) {
        const auto path = dir.path() / "class.conf";
        std::ofstream(path) << config;
        const auto run = runCommand({MIXDRILL_PROGRESS_BINARY, "--skills", log}, dir.path(), "",
                                    {"MIXDRILL_CONFIG=" + path.string()});
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        std::vector<std::string> skills;
        for (const char* skill : {"borrowing", "carrying", "unlike denominators"}) {
            if (run.output.find("\n  " + std::string(skill) + " * ") != std::string::npos) {
                skills.emplace_back(skill);
            }
        }
        return skills;
    };
    EXPECT_EQ(marked("practice-skills = carrying, unlike denominators\n"),
              (std::vector<std::string>{"carrying", "unlike denominators"}));
    EXPECT_EQ(marked("explain\n"), std::vector<std::string>{});
    EXPECT_EQ(marked("practice-skills = carrying\nno-such-option\n"), std::vector<std::string>{});
    // A log named for each pupil's account, as a class's set-up names it.
    for (const char* logs :
         {"records = /srv/class/%u.records.txt\n", "log = /srv/class/%u.problems.jsonl\n"}) {
        EXPECT_EQ(marked(std::string(logs) + "practice-skills = carrying\n"),
                  std::vector<std::string>{"carrying"})
            << logs;
    }
    EXPECT_EQ(marked("log = /srv/class/%x.jsonl\npractice-skills = carrying\n"),
              std::vector<std::string>{});
}

// A pupil may write a test in a classmate's name into their own log: each
// learner's part says which files their tests came from and whose accounts
// own them, so that the forged test shows as coming from the forger's file.
TEST(ProgressProgramTest, NamesEachLearnersFilesAndTheirOwners) {
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "class");
    // Tests of as many problems as asked, so that none is taken for another
    // read twice.
    const auto drill = [&](const std::string& name, const std::string& records,
                           const std::vector<std::string>& extra, int problems) {
        std::vector<std::string> argv = {MIXDRILL_BINARY, "--problems", std::to_string(problems),
                                         "--records", "class/" + records};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::string input = name + "\n";
        for (int i = 0; i < problems; ++i) {
            input += "1\n";
        }
        ASSERT_EQ(runCommand(argv, dir.path(), input + "n\n").exitStatus, 0) << name;
    };
    drill("Ada", "ada.records.txt", {"--log", "class/ada.problems.jsonl"}, 10);
    drill("Ben", "ben.records.txt", {"--log", "class/ben.problems.jsonl"}, 9);
    drill("Ben", "ada.records.txt", {"--log", "class/ada.problems.jsonl"}, 8);  // Ada, as Ben
    drill("Ben", "records.txt", {}, 7);
    const std::string me = loginOfUid(geteuid());
    // "class/ada.records.txt (login), ...", each file in the folder named.
    const auto from = [&](const std::vector<std::string>& files) {
        std::string text;
        for (const std::string& file : files) {
            text += (text.empty() ? "class/" : ", class/") + file + " (" + me + ")";
        }
        return text;
    };
    const std::vector<std::string> ada = {"ada.problems.jsonl", "ada.records.txt"};
    const std::vector<std::string> ben = {"ada.problems.jsonl", "ada.records.txt",
                                          "ben.problems.jsonl", "ben.records.txt", "records.txt"};

    const auto skills = runCommand({MIXDRILL_PROGRESS_BINARY, "--skills", "class"}, dir.path(), "");
    EXPECT_EQ(skills.exitStatus, 0) << skills.errors;
    EXPECT_NE(skills.output.find("\n  tests from: " + from(ada) + "\n\nBen: "), std::string::npos)
        << skills.output;
    EXPECT_TRUE(skills.output.ends_with("\n  tests from: " + from(ben) + "\n")) << skills.output;

    const auto json = runCommand({MIXDRILL_PROGRESS_BINARY, "--json", "class"}, dir.path(), "");
    const auto learners = nlohmann::json::parse(json.output)["learners"];
    ASSERT_EQ(learners.size(), 2U) << json.output;
    for (const auto& [learner, files] :
         {std::pair{learners[0], ada}, std::pair{learners[1], ben}}) {
        nlohmann::json sources = nlohmann::json::array();
        for (const std::string& file : files) {
            sources.push_back({{"file", "class/" + file}, {"owner", me}});
        }
        EXPECT_EQ(learner["sources"], sources) << learner["name"];
        EXPECT_EQ(learner["other_sources"], 0);
    }

    // The page, with the forger's records left out: Ben's tests then came
    // from one file of hers less.
    const auto run = runCommand({MIXDRILL_PROGRESS_BINARY, "--html", "page.html", "--exclude",
                                 "class/ada.records.txt", "class"},
                                dir.path(), "");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    const std::string page = testing::readFile(dir.path() / "page.html");
    const std::vector<std::string> benLeft = {"ada.problems.jsonl", "ben.problems.jsonl",
                                              "ben.records.txt", "records.txt"};
    const auto under = [&](const std::string& name, const std::vector<std::string>& files) {
        const std::string heading = "<h2>" + name + "</h2>\n";
        return page.find(heading + "<p class=\"sources\">Tests from: " + from(files) + "</p>\n") !=
               std::string::npos;
    };
    EXPECT_TRUE(under("Ada", {"ada.problems.jsonl"})) << page;
    EXPECT_TRUE(under("Ben", benLeft)) << page;
}

}  // namespace
}  // namespace mixdrill
