#include "files/log_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "temp_dir.h"

namespace mixdrill {
namespace {

TEST(LogFolderTest, TellsLogsByTheirNames) {
    struct Case {
        const char* name;
        bool log;
        const char* login;
    };
    // Logins with a dot of their own, and one that is the start of another.
    const std::set<std::string> logins = {"records", "ada", "ada-b", "tr", "tr.pupc", "notes"};
    const Case cases[] = {
        {"records.txt", true, "records"},
        {"ada.records.txt", true, "ada"},
        {"ada.problems.jsonl", true, "ada"},
        {"ada.txt", true, "ada"},
        {"ada-b.2.txt", true, "ada-b"},
        {"tr.pupc.records.txt", true, "tr.pupc"},
        {"tr.pupd.records.txt", true, "tr"},
        {"ben.records.txt", true, ""},
        {".ada.records.txt", false, ""},
        {".txt", false, ""},
        {"notes.TXT", false, "notes"},
        {"ada.json", false, "ada"},
        {"ada.txt~", false, "ada"},
        {"ada.txt.bak", false, "ada"},
        {"txt", false, ""},
    };
    const auto isLogin = [&](const std::string& name) { return logins.contains(name); };
    for (const auto& [name, log, login] : cases) {
        EXPECT_EQ(isFolderLogName(name), log) << name;
        EXPECT_EQ(loginOfName(name, isLogin), login) << name;
    }
}

// Between the listing and the reading, a log may be put back as a link or
// a pipe by whoever may write in the folder: neither is opened.
TEST(LogFolderTest, OpensOnlyTheRegularFileItListed) {
    testing::TempDir dir;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        std::ofstream(dir.path() / name) << "log\n";
    }
    const auto folder = LogFolder::open(dir.path().string());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->error(), 0);
    EXPECT_EQ(folder->names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(folder->pathOf("a.txt"), (dir.path() / "a.txt").string());

    std::filesystem::remove(dir.path() / "b.txt");
    std::filesystem::create_symlink(dir.path() / "a.txt", dir.path() / "b.txt");
    std::filesystem::remove(dir.path() / "c.txt");
    ASSERT_EQ(mkfifo((dir.path() / "c.txt").c_str(), 0600), 0);

    const LogFolder::Opened kept = folder->openLog("a.txt");
    EXPECT_GE(kept.fd, 0);
    EXPECT_EQ(kept.owner, geteuid());
    close(kept.fd);
    for (const char* name : {"b.txt", "c.txt"}) {
        const LogFolder::Opened refused = folder->openLog(name);
        EXPECT_LT(refused.fd, 0) << name;
        EXPECT_TRUE(refused.replaced) << name;
    }
    EXPECT_FALSE(LogFolder::open((dir.path() / "a.txt").string()).has_value());
}

}  // namespace
}  // namespace mixdrill
