#include "files/log_append.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;

const std::string kRecord = "first line\nsecond line\n";

// A signal that ends the program (SIGTERM here; SIGHUP when a terminal
// closes) waits until the append is whole: the kernel would otherwise stop
// the write at a page boundary and leave a cut line.
TEST(RecordsLogTest, ASignalEndsTheProgramOnlyAfterTheAppend) {
    TempDir dir;
    const auto log = dir.path() / "records.txt";
    const std::string lines = std::string(std::size_t{256} << 20, 'x') + "\n";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGTERM, SIG_DFL);
        appendWholeLines(log, lines);
        _exit(0);
    }
    std::error_code error;
    while (std::filesystem::file_size(log, error) == 0 || error) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(std::filesystem::file_size(log), lines.size());
}

TEST(RecordsLogTest, AppendsWholeRecordsAndCreatesTheFile) {
    TempDir dir;
    const auto log = dir.path() / "records.txt";
    EXPECT_TRUE(appendWholeLines(log, kRecord));
    EXPECT_TRUE(appendWholeLines(log, kRecord));
    EXPECT_EQ(readFile(log), kRecord + kRecord);
}

TEST(RecordsLogTest, ARecordNeverJoinsALineLeftOpen) {
    TempDir dir;
    const auto log = dir.path() / "records.txt";
    std::ofstream(log, std::ios::binary) << "a fragment with no line end";
    EXPECT_TRUE(appendWholeLines(log, kRecord));
    EXPECT_EQ(readFile(log), "a fragment with no line end\n" + kRecord);
}

TEST(RecordsLogTest, FollowsALinkToARegularFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "class");
    std::filesystem::create_symlink(dir.path() / "class" / "log.txt", dir.path() / "records.txt");
    EXPECT_TRUE(appendWholeLines(dir.path() / "records.txt", kRecord));
    EXPECT_EQ(readFile(dir.path() / "class" / "log.txt"), kRecord);
}

TEST(RecordsLogTest, SkipsWhatIsNotARegularFileWithoutWaiting) {
    TempDir dir;
    const auto fifo = dir.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    // A FIFO without a reader would block an ordinary open for ever.
    for (const auto& path : {fifo, dir.path() / "folder", std::filesystem::path("/dev/null"),
                             dir.path() / "missing" / "records.txt"}) {
        EXPECT_FALSE(appendWholeLines(path, kRecord)) << path;
    }
}

// Another process that holds the lock for as long as it likes (any account
// that can open the log can take one) must not stop the drill: it waits a
// short while, then appends all the same, in its one whole write.
TEST(RecordsLogTest, ALockHeldByAnotherIsWaitedForOnlyAShortWhile) {
    TempDir dir;
    const auto log = dir.path() / "records.txt";
    std::ofstream(log, std::ios::binary) << kRecord;
    const int holder = open(log.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_SH), 0);
    LockPatience patience;
    auto appended = std::async(std::launch::async,
                               [&] { return appendWholeLines(log, kRecord, nullptr, &patience); });
    // Generous, so a loaded machine does not fail it; without the bound the
    // append waits until the lock is let go, which here is never.
    const bool returned = appended.wait_for(kLockWait * 20) == std::future_status::ready;
    flock(holder, LOCK_UN);
    close(holder);
    ASSERT_TRUE(returned);
    EXPECT_TRUE(appended.get());
    EXPECT_EQ(readFile(log), kRecord + kRecord);
    // Later appends to that log do not wait again.
    EXPECT_EQ(patience.wait.count(), 0);
}

}  // namespace
}  // namespace mixdrill
