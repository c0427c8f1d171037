// The logs in a folder shared with other accounts: what the drill writes to
// and reads from there, and what it refuses. Planting another account's file
// or link takes chown, so those tests run as root (as CI does) and are
// skipped otherwise; the rules themselves are tested in folder_trust_test.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/log_append.h"
#include "quiz/review_planner.h"
#include "read_file.h"
#include "records/problem_log.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;
namespace fs = std::filesystem;

constexpr uid_t kClassmate = 4002;
constexpr uid_t kTeacher = 4003;
const std::string kRecord = "first line\nsecond line\n";
const std::string kForeignLink = "a symbolic link of another account, in a folder others can write";
const std::string kForeignFile = "it belongs to another account, in a sticky folder";

bool canGiveFilesAway() {
    return geteuid() == 0;
}

#define SKIP_UNLESS_ROOT()                                                     \
    if (!canGiveFilesAway()) {                                                 \
        GTEST_SKIP() << "giving a file to another account (chown) needs root"; \
    }

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

fs::path makeFolder(const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
    return path;
}

void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// A line of the per-problem log: Ada missed 1/2 + 1/3.
std::string missByAda() {
    ProblemEntry miss;
    miss.learner = "Ada";
    miss.testStart = "2026-12-14T19:30:00+05:30";
    miss.place = 1;
    miss.number = 1;
    miss.first = {1, 2};
    miss.second = {1, 3};
    miss.problem = "1/2  +  1/3";
    miss.answer = "5/6";
    miss.reply = "2/5";
    miss.verdict = Verdict::kWrong;
    miss.testId = 0x5be0c3a1f29d4e87;
    return formatProblemEntry(miss);
}

// Restores the umask a test changed.
class UmaskGuard {
public:
    UmaskGuard() : saved_(umask(0)) { umask(saved_); }
    ~UmaskGuard() { umask(saved_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t saved_;
};

TEST(LogOpenTest, ANewLogInASetgidFolderIsReadByItsGroupAloneWhateverTheUmask) {
    const UmaskGuard guard;
    const TempDir dir;
    const fs::path drop = makeFolder(dir.path() / "class", 02770);
    ASSERT_NE(modeOf(drop) & S_ISGID, 0U) << "this file system keeps no setgid bit";
    const fs::path plain = makeFolder(dir.path() / "plain", 0770);
    for (const mode_t mask : {0000, 0022, 0077}) {
        umask(mask);
        const std::string name = "log" + std::to_string(mask) + ".txt";
        ASSERT_TRUE(appendWholeLines(drop / name, kRecord));
        EXPECT_EQ(modeOf(drop / name), 0640U) << "umask " << mask;
        EXPECT_EQ(readFile(drop / name), kRecord);
        // Elsewhere the umask decides.
        ASSERT_TRUE(appendWholeLines(plain / name, kRecord));
        EXPECT_EQ(modeOf(plain / name), 0666U & ~mask) << "umask " << mask;
    }
    // A log that is there keeps its mode.
    for (const mode_t mode : {0600, 0664}) {
        const fs::path log = drop / ("kept" + std::to_string(mode) + ".txt");
        writeFile(log, "", mode);
        ASSERT_TRUE(appendWholeLines(log, kRecord));
        EXPECT_EQ(modeOf(log), mode);
    }
}

// Links of the user's own work in any folder, also one others can write,
// and one that leads nowhere yet makes its log where it leads.
TEST(LogOpenTest, TheUsersOwnLinksAreFollowedInAFolderOthersCanWrite) {
    const TempDir dir;
    const fs::path open = makeFolder(dir.path() / "open", 0777);
    makeFolder(dir.path() / "mine", 0700);
    fs::create_symlink("../mine/records.txt", open / "records.txt");
    ASSERT_TRUE(appendWholeLines(open / "records.txt", kRecord));
    ASSERT_TRUE(appendWholeLines(open / "records.txt", kRecord));
    EXPECT_EQ(readFile(dir.path() / "mine" / "records.txt"), kRecord + kRecord);

    std::ofstream(dir.path() / "mine" / "problems.jsonl", std::ios::binary) << missByAda();
    fs::create_symlink(dir.path() / "mine" / "problems.jsonl", open / "problems.jsonl");
    const ReviewQueue queue = problemsToReview(open / "problems.jsonl", "Ada");
    EXPECT_EQ(queue.error, "");
    EXPECT_EQ(queue.problems.size(), 1U);
    // A link to a link of the user's, and one to a log not made yet.
    fs::create_symlink("records.txt", dir.path() / "mine" / "hop.txt");
    fs::create_symlink("../mine/hop.txt", open / "chain.txt");
    fs::create_symlink("../mine/new.txt", open / "new.txt");
    ASSERT_TRUE(appendWholeLines(open / "chain.txt", kRecord));
    ASSERT_TRUE(appendWholeLines(open / "new.txt", kRecord));
    EXPECT_EQ(readFile(dir.path() / "mine" / "records.txt"), kRecord + kRecord + kRecord);
    EXPECT_EQ(readFile(dir.path() / "mine" / "new.txt"), kRecord);
}

// A classmate plants `problems.jsonl -> ~pupil/notes.txt` in a folder others
// can write: the pupil's drill must neither append to the notes nor read
// them into review.
TEST(LogOpenTest, ALinkAnotherAccountPlantedIsNotFollowed) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path notes = dir.path() / "notes.txt";
    writeFile(notes, missByAda(), 0600);
    for (const mode_t mode : {0777, 0770, 03770, 01777}) {
        const fs::path shared = makeFolder(dir.path() / ("class" + std::to_string(mode)), mode);
        const fs::path planted = shared / "problems.jsonl";
        fs::create_symlink(notes, planted);
        ASSERT_EQ(lchown(planted.c_str(), kClassmate, kClassmate), 0);
        std::string why;
        EXPECT_FALSE(appendWholeLines(planted, kRecord, &why)) << mode;
        EXPECT_EQ(why, kForeignLink);
        const ReviewQueue queue = problemsToReview(planted, "Ada");
        EXPECT_EQ(queue.error, kForeignLink);
        EXPECT_TRUE(queue.problems.empty());
    }
    EXPECT_EQ(readFile(notes), missByAda());

    // A folder of another account (a classmate's made in /tmp, say): not
    // even its owner's links are followed, as the log or as a folder on the
    // way; the user's own and root's are.
    const fs::path theirs = makeFolder(dir.path() / "theirs", 0755);
    ASSERT_EQ(chown(theirs.c_str(), kClassmate, kClassmate), 0);
    const fs::path link = theirs / "records.txt";
    fs::create_symlink(notes, link);
    fs::create_symlink(dir.path(), theirs / "t");
    ASSERT_EQ(lchown((theirs / "t").c_str(), kClassmate, kClassmate), 0);
    EXPECT_FALSE(appendWholeLines(theirs / "t" / "notes.txt", kRecord));
    for (const uid_t owner : {kClassmate, kTeacher, uid_t{0}}) {
        ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
        EXPECT_EQ(appendWholeLines(link, kRecord), owner == 0) << owner;
    }
    EXPECT_EQ(readFile(notes), missByAda() + kRecord);
}

// The user's own link is no way round the rule: every link on the way to
// the log is judged in its own folder.
TEST(LogOpenTest, EveryLinkOnTheWayIsJudgedInItsOwnFolder) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path notes = dir.path() / "notes.txt";
    writeFile(notes, "", 0600);
    const fs::path shared = makeFolder(dir.path() / "shared", 01777);
    fs::create_symlink(notes, shared / "log.txt");
    ASSERT_EQ(lchown((shared / "log.txt").c_str(), kClassmate, kClassmate), 0);
    const fs::path mine = makeFolder(dir.path() / "mine", 0700);
    fs::create_symlink("../shared/log.txt", mine / "records.txt");
    std::string why;
    EXPECT_FALSE(appendWholeLines(mine / "records.txt", kRecord, &why));
    EXPECT_EQ(why, kForeignLink);
    EXPECT_EQ(readFile(notes), "");
}

// A classmate plants a link to the pupil's private folder as a folder on
// the way to the log (`/tmp/sub -> ~pupil`, then `--log /tmp/sub/notes.txt`):
// it is judged as the log's own name would be, and the pupil's notes are
// neither appended to nor read.
TEST(LogOpenTest, ALinkAnotherAccountPlantedOnTheWayToTheLogIsNotFollowed) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path home = makeFolder(dir.path() / "home", 0700);
    writeFile(home / "notes.txt", missByAda(), 0600);
    for (const mode_t mode : {01777, 02770, 0777}) {
        const fs::path shared = makeFolder(dir.path() / ("class" + std::to_string(mode)), mode);
        fs::create_symlink(home, shared / "sub");
        ASSERT_EQ(lchown((shared / "sub").c_str(), kClassmate, kClassmate), 0);
        // Straight through the link, deeper below it, and back out of it.
        for (const fs::path& log : {shared / "sub" / "notes.txt", shared / "sub/./notes.txt",
                                    shared / "sub" / ".." / "home" / "notes.txt"}) {
            std::string why;
            EXPECT_FALSE(appendWholeLines(log, kRecord, &why)) << log;
            EXPECT_EQ(why, kForeignLink) << log;
            const ReviewQueue queue = problemsToReview(log, "Ada");
            EXPECT_EQ(queue.error, kForeignLink) << log;
            EXPECT_TRUE(queue.problems.empty()) << log;
        }
        // The user's own link there is followed, and so is one the log's
        // link leads through.
        fs::create_symlink(home, shared / "mine");
        EXPECT_TRUE(appendWholeLines(shared / "mine" / "records.txt", kRecord)) << mode;
        fs::create_symlink("sub/notes.txt", shared / "hop.txt");
        std::string why;
        EXPECT_FALSE(appendWholeLines(shared / "hop.txt", kRecord, &why)) << mode;
        EXPECT_EQ(why, kForeignLink) << mode;
    }
    EXPECT_EQ(readFile(home / "notes.txt"), missByAda());
    EXPECT_EQ(readFile(home / "records.txt"), kRecord + kRecord + kRecord);
}

// Folders on the way: links of the user's own at several depths, ".."
// taken where each link leads (as the kernel takes it), and a loop of links.
TEST(LogOpenTest, FoldersOnTheWayAreWalkedAsTheKernelWalksThem) {
    const TempDir dir;
    const fs::path deep = makeFolder(dir.path() / "a", 0755) / "b";
    makeFolder(deep, 0755);
    fs::create_symlink(deep, dir.path() / "to-b");
    fs::create_symlink("to-b/..", dir.path() / "to-a");
    ASSERT_TRUE(appendWholeLines(dir.path() / "to-b" / "log.txt", kRecord));
    ASSERT_TRUE(appendWholeLines(dir.path() / "to-b" / ".." / "log.txt", kRecord));
    ASSERT_TRUE(appendWholeLines(dir.path() / "to-a" / "b" / "log.txt", kRecord));
    EXPECT_EQ(readFile(deep / "log.txt"), kRecord + kRecord);
    EXPECT_EQ(readFile(dir.path() / "a" / "log.txt"), kRecord);

    fs::create_symlink("loop2", dir.path() / "loop1");
    fs::create_symlink("loop1", dir.path() / "loop2");
    std::string why;
    EXPECT_FALSE(appendWholeLines(dir.path() / "loop1" / "log.txt", kRecord, &why));
    EXPECT_EQ(why, std::strerror(ELOOP));
    // A missing folder is no log yet for reading, and an error for writing.
    EXPECT_TRUE(problemsToReview(dir.path() / "none" / "p.jsonl", "Ada").error.empty());
    EXPECT_FALSE(appendWholeLines(dir.path() / "none" / "log.txt", kRecord, &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
    EXPECT_FALSE(appendWholeLines(deep / "log.txt" / "x.txt", kRecord, &why));
    EXPECT_EQ(why, std::strerror(ENOTDIR));
}

// In a sticky folder a classmate may create a file under the pupil's log's
// name first; the pupil's drill neither writes it nor reads it. Nor does it
// write the folder owner's: only the pupil's own.
TEST(LogOpenTest, ALogInAStickyFolderIsWrittenOnlyWhenItIsTheUsersOwn) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path drop = makeFolder(dir.path() / "class", 03730);
    ASSERT_EQ(chown(drop.c_str(), kTeacher, kTeacher), 0);
    const fs::path log = drop / "ada.problems.jsonl";
    writeFile(log, missByAda(), 0666);
    ASSERT_EQ(chown(log.c_str(), kClassmate, kClassmate), 0);
    std::string why;
    EXPECT_FALSE(appendWholeLines(log, kRecord, &why));
    EXPECT_EQ(why, kForeignFile);
    EXPECT_EQ(readFile(log), missByAda());
    const ReviewQueue taken = problemsToReview(log, "Ada");
    EXPECT_EQ(taken.error, kForeignFile);
    EXPECT_TRUE(taken.problems.empty());

    // The folder owner's log is read, not written; the user's own is both.
    ASSERT_EQ(chown(log.c_str(), kTeacher, kTeacher), 0);
    EXPECT_FALSE(appendWholeLines(log, kRecord, &why));
    EXPECT_EQ(why, kForeignFile);
    EXPECT_EQ(problemsToReview(log, "Ada").problems.size(), 1U);
    ASSERT_EQ(chown(log.c_str(), geteuid(), geteuid()), 0);
    EXPECT_TRUE(appendWholeLines(log, kRecord));
    EXPECT_EQ(problemsToReview(log, "Ada").problems.size(), 1U);
    EXPECT_EQ(readFile(log), missByAda() + kRecord);
}

// In a folder another account made, a file is written only when it is the
// user's or root's (a single class-wide log, made by root), as a link there
// is followed; and in any folder others can write, only while it has one
// name: a hard link to the class-wide log, under a classmate's log's name,
// would gather the classmate's records where the linker may read them.
TEST(LogOpenTest, AFileOfAnotherAccountOrWithASecondNameIsNotWrittenWhereOthersWrite) {
    SKIP_UNLESS_ROOT();
    const TempDir dir;
    const fs::path shared = makeFolder(dir.path() / "class", 02770);
    ASSERT_EQ(chown(shared.c_str(), kTeacher, kTeacher), 0);
    const fs::path log = shared / "records.txt";
    writeFile(log, "", 0660);
    std::string why;
    ASSERT_EQ(chown(log.c_str(), kClassmate, kClassmate), 0);
    EXPECT_FALSE(appendWholeLines(log, kRecord, &why));
    EXPECT_EQ(why, "it belongs to another account, in a folder another account made");
    ASSERT_EQ(chown(log.c_str(), 0, 0), 0);
    EXPECT_TRUE(appendWholeLines(log, kRecord));

    const fs::path drop = makeFolder(dir.path() / "drop", 03753);
    fs::create_hard_link(log, drop / "ada.records.txt");
    for (const fs::path& name : {log, drop / "ada.records.txt"}) {
        EXPECT_FALSE(appendWholeLines(name, kRecord, &why)) << name;
        EXPECT_EQ(why, "it has more than one name (a hard link), in a folder others can write")
            << name;
    }
    EXPECT_EQ(readFile(log), kRecord);
    // Where nobody else writes, a second name is the user's own doing.
    const fs::path mine = makeFolder(dir.path() / "mine", 0700);
    fs::create_hard_link(drop / "ada.records.txt", mine / "again.txt");
    EXPECT_TRUE(appendWholeLines(mine / "again.txt", kRecord));
}

}  // namespace
}  // namespace mixdrill
