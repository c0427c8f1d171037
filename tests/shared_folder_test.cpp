// The drill in a class's shared folder, where a classmate may have taken a
// pupil's log's name first or planted a link under it. These need another
// account's files (chown), so they run as root (as CI does) and are skipped
// otherwise.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
namespace fs = std::filesystem;

constexpr uid_t kClassmate = 4002;
constexpr uid_t kTeacher = 4003;
// 2026-12-14 14:00:00 UTC.
constexpr std::time_t kStart = testing::kSessionStart;
const std::string kTaken = "the classmate's own text\n";

#define SKIP_UNLESS_ROOT()                                                     \
    if (geteuid() != 0) {                                                      \
        GTEST_SKIP() << "giving a file to another account (chown) needs root"; \
    }

// A drop-box folder as a class would set it up: the teacher's, setgid and
// sticky, where pupils create files but cannot list them.
fs::path classFolder(const fs::path& parent) {
    fs::path folder = parent / "class";
    fs::create_directory(folder);
    EXPECT_EQ(chmod(folder.c_str(), 03730), 0);
    EXPECT_EQ(chown(folder.c_str(), kTeacher, kTeacher), 0);
    return folder;
}

// A file a classmate made under a log's name before its owner did.
void takeName(const fs::path& path) {
    std::ofstream(path, std::ios::binary) << kTaken;
    EXPECT_EQ(chmod(path.c_str(), 0666), 0);
    EXPECT_EQ(chown(path.c_str(), kClassmate, kClassmate), 0);
}

// A link a classmate planted under a log's name.
void plantLink(const fs::path& target, const fs::path& path) {
    fs::create_symlink(target, path);
    EXPECT_EQ(lchown(path.c_str(), kClassmate, kClassmate), 0);
}

struct DrillRun {
    int status;
    std::string out;
    std::string err;
};

DrillRun drill(const fs::path& config, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    testing::FakeClock clock({kStart, kStart + 30, kStart + 60, kStart + 90});
    const int status = runDrill({}, in, out, err, clock, {{config.string(), true}},
                                [] { return std::optional<std::string>("pat"); });
    return {status, out.str(), err.str()};
}

// Pat's logs, named by the class's configuration file, are taken: each is
// said once, nothing is written there, and the dialogue is what it would
// have been.
TEST(SharedFolderTest, ALogTakenByAClassmateIsSaidOnceAndTheDialogueGoesOn) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path shared = classFolder(dir.path());
    const fs::path own = dir.path() / "own";
    fs::create_directory(own);
    const std::string settings = "problems = 2\nseed = 7\n";
    std::ofstream(dir.path() / "class.conf")
        << settings << "records = " << shared.string() << "/%u.records.txt\n"
        << "log = " << shared.string() << "/%u.problems.jsonl\n";
    std::ofstream(dir.path() / "own.conf")
        << settings << "records = " << own.string() << "/%u.records.txt\n"
        << "log = " << own.string() << "/%u.problems.jsonl\n";
    const fs::path records = shared / "pat.records.txt";
    const fs::path log = shared / "pat.problems.jsonl";
    takeName(records);
    takeName(log);

    const std::string input = "Pat\n1\n1\ny\n1\n1\nn\n";
    const DrillRun taken = drill(dir.path() / "class.conf", input);
    const DrillRun written = drill(dir.path() / "own.conf", input);
    EXPECT_EQ(taken.status, 0);
    EXPECT_EQ(taken.err,
              "mixdrill: " + log.string() +
                  ": cannot write: it belongs to another account, in a sticky folder\n"
                  "mixdrill: " +
                  records.string() +
                  ": cannot write the record: it belongs to another account, in a sticky folder\n");
    EXPECT_EQ(taken.out, written.out);
    EXPECT_EQ(written.err, "");
    EXPECT_NE(readFile(own / "pat.records.txt").find("Test results for Pat:"), std::string::npos);
    EXPECT_EQ(readFile(records), kTaken);
    EXPECT_EQ(readFile(log), kTaken);

    // Review does not read it either, and says so once for the log.
    std::ofstream(dir.path() / "class.conf", std::ios::app) << "review\n";
    const DrillRun review = drill(dir.path() / "class.conf", "Pat\n" + std::string(40, '\n'));
    EXPECT_EQ(
        review.err,
        "mixdrill: " + log.string() +
            ": cannot read earlier misses: it belongs to another account, in a sticky folder\n");
    EXPECT_EQ(readFile(log), kTaken);
}

// The built drill, as a pupil runs it with the class's configuration file:
// a planted link under a named log's name is said, and not followed.
TEST(SharedFolderTest, TheProgramFollowsNoLinkAClassmatePlanted) {
    SKIP_UNLESS_ROOT();
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string login = account->pw_name;
    const TempDir dir;
    const fs::path shared = classFolder(dir.path());
    const fs::path notes = dir.path() / "notes.txt";
    std::ofstream(notes) << "private\n";
    plantLink(notes, shared / (login + ".problems.jsonl"));
    plantLink(notes, shared / (login + ".records.txt"));
    std::ofstream(dir.path() / "class.conf")
        << "records = class/%u.records.txt\nlog = class/%u.problems.jsonl\nproblems = 1\n";

    const auto run = runCommand({MIXDRILL_BINARY}, dir.path(), "Pat\n1\ny\n1\nn\n",
                                {"MIXDRILL_CONFIG=class.conf", "HOME=" + dir.path().string()});
    const std::string why = "a symbolic link of another account, in a folder others can write\n";
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, "mixdrill: class/" + login + ".problems.jsonl: cannot write: " + why +
                              "mixdrill: class/" + login +
                              ".records.txt: cannot write the record: " + why);
    EXPECT_NE(run.output.find("Timed performance score is"), std::string::npos);
    EXPECT_EQ(readFile(notes), "private\n");
}

// The default records.txt stays silent, as ever, when it cannot be used.
TEST(SharedFolderTest, TheDefaultRecordsLogIsPassedOverWithoutAWord) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path notes = dir.path() / "notes.txt";
    std::ofstream(notes) << "private\n";
    std::string test = "Pat\n";
    for (int problem = 1; problem <= 10; ++problem) {
        test += "1\n";
    }
    for (const bool link : {false, true}) {
        const fs::path work = dir.path() / (link ? "linked" : "taken");
        fs::create_directory(work);
        ASSERT_EQ(chmod(work.c_str(), 01777), 0);
        if (link) {
            plantLink(notes, work / "records.txt");
        } else {
            takeName(work / "records.txt");
        }
        const auto run = runCommand({MIXDRILL_BINARY}, work, test + "n\n",
                                    {"MIXDRILL_CONFIG=", "HOME=" + dir.path().string()});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_NE(run.output.find("Timed performance score is"), std::string::npos);
        EXPECT_EQ(readFile(link ? notes : work / "records.txt"), link ? "private\n" : kTaken);
    }
}

// A worksheet drawn from a log a pupil names in a folder others can write
// follows no link a classmate planted there, on the way or at the end, and
// waits on no FIFO: each is refused for the reason the drill's own logs are.
TEST(SharedFolderTest, APracticeWorksheetReadsNoPlantedLinkNorFifo) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path own = dir.path() / "ada";
    fs::create_directory(own);
    std::ofstream(own / "notes.jsonl") << "private\n";
    const fs::path shared = dir.path() / "x";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    plantLink(own / "notes.jsonl", shared / "log.jsonl");
    plantLink(own, shared / "sub");
    ASSERT_EQ(mkfifo((shared / "fifo.jsonl").c_str(), 0666), 0);

    const std::string linked = "a symbolic link of another account, in a folder others can write";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x/log.jsonl", linked},
        {"x/sub/notes.jsonl", linked},
        {"x/sub", linked},
        {"x/fifo.jsonl", "not a regular file"},
    };
    const std::vector<std::string> environment = {"MIXDRILL_CONFIG=",
                                                  "HOME=" + dir.path().string()};
    for (const auto& [log, why] : cases) {
        const auto run = runCommand(
            {MIXDRILL_BINARY, "--worksheet", "2", "--practice", "--learner", "Ada", "--log", log},
            dir.path(), "", environment);
        EXPECT_EQ(run.exitStatus, 1) << log;
        EXPECT_EQ(run.errors, "mixdrill: " + log + ": " + why + "\n");
        EXPECT_EQ(run.output, "");
    }

    // The folder itself: neither its link nor its FIFO is read as a log.
    const auto folder = runCommand(
        {MIXDRILL_BINARY, "--worksheet", "2", "--practice", "--learner", "Ada", "--log", "x"},
        dir.path(), "", environment);
    EXPECT_EQ(folder.exitStatus, 0);
    EXPECT_EQ(folder.errors.find("mixdrill: x/fifo.jsonl: not a regular file, not read\n"
                                 "mixdrill: x/log.jsonl: a symbolic link, not read\n"),
              0)
        << folder.errors;
    EXPECT_NE(folder.output.find("Practice for Ada."), std::string::npos);
}

}  // namespace
}  // namespace mixdrill
