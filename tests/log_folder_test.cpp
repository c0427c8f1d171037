/*
 * Checks how a folder's logs are told from other files by name, how the login in a name is set
 * against a file's owner, and how a listed log is opened later. The first two tests work on names
 * alone, and the uid lookup is a lambda, so no real accounts are needed. The last lists a real
 * temporary folder, changes it behind the listing, then opens the listed names.
 */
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
    // The longest known ending comes off: ada.records.txt gives ada, while x.records.jsonl loses
    // only .jsonl and gives x.records. With nothing before it, records.txt gives records. A
    // leading dot makes a name no log, though .ada.records.txt still yields a login.
    const Case cases[] = {
        {"records.txt", true, "records"},
        {"ada.records.txt", true, "ada"},
        {"ada.problems.jsonl", true, "ada"},
        {"ada.txt", true, "ada"},
        {"ada-b.2.txt", true, "ada-b.2"},
        {"tr.pupc.records.txt", true, "tr.pupc"},
        {"tr.pupc.problems.jsonl", true, "tr.pupc"},
        {"x.records.jsonl", true, "x.records"},
        {".ada.records.txt", false, ".ada"},
        {".txt", false, ""},
        {"notes.TXT", false, ""},
        {"ada.json", false, ""},
        {"ada.txt~", false, ""},
        {"txt", false, ""},
    };
    for (const auto& [name, log, login] : cases) {
        EXPECT_EQ(isFolderLogName(name), log) << name;
        EXPECT_EQ(loginOfName(name), login) << name;
    }
}

// A name of many dots once cost a lookup a dot, each of which may reach a
// directory server: now one, whatever the name.
TEST(LogFolderTest, LooksUpOneLoginALogName) {
    const uid_t ada = 4001;
    const uid_t ben = 4002;
    int lookups = 0;
    const UidLookup uidOf = [&](const std::string& login) -> std::optional<uid_t> {
        ++lookups;
        if (login == "ada" || login == "john.smith") {
            return ada;
        }
        return std::nullopt;
    };
    std::string dotted;
    // 122 times 2 bytes plus the 11 of records.txt make 255, the longest file name common file
    // systems take.
    for (int dot = 0; dot < 122; ++dot) {
        dotted += "a.";
    }
    dotted += "records.txt";
    struct Case {
        std::string name;
        uid_t owner;
        bool foreign;
    };
    const Case cases[] = {
        {"ada.records.txt", ada, false},
        {"ada.records.txt", ben, true},
        {"john.smith.problems.jsonl", ben, true},
        {"nobody.records.txt", ben, false},
        {dotted, ben, false},
    };
    // A login the lookup does not know names no foreign owner, so nobody.records.txt passes under
    // ben's uid.
    for (const auto& [name, owner, foreign] : cases) {
        lookups = 0;
        EXPECT_EQ(foreignOwner(name, owner, uidOf).has_value(), foreign) << name;
        EXPECT_EQ(lookups, 1) << name;
    }
    EXPECT_EQ(foreignOwner("ada.records.txt", ben, uidOf)->login, "ada");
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
    // The link leads to a regular file, so an open that followed it would succeed and go
    // unnoticed.
    std::filesystem::create_symlink(dir.path() / "a.txt", dir.path() / "b.txt");
    std::filesystem::remove(dir.path() / "c.txt");
    // A plain blocking open of a pipe for reading waits for a writer, and there is none here.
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
