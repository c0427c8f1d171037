#include "records/log_append.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "read_file.h"
#include "temp_dir.h"

namespace mixdrill {
namespace {

using testing::readFile;
using testing::TempDir;

const std::string kRecord = "first line\nsecond line\n";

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

}  // namespace
}  // namespace mixdrill
