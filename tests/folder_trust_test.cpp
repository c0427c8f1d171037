#include "files/folder_trust.h"

#include <gtest/gtest.h>

namespace mixdrill {
namespace {

constexpr uid_t kRoot = 0;
constexpr uid_t kPupil = 4001;
constexpr uid_t kClassmate = 4002;
constexpr uid_t kTeacher = 4003;

struct Case {
    const char* what;
    FolderEntry entry;
    FolderFacts folder;
    uid_t me;
    Trust trust;
};

TEST(FolderTrustTest, FollowsALinkOnlyWhereNobodyElseCouldHavePlantedIt) {
    const Case cases[] = {
        // A folder only the user can write: every link is the user's doing.
        {"own folder, anyone's link", {true, kClassmate}, {kPupil, 040755}, kPupil, Trust::kUse},
        {"own private folder", {true, kRoot}, {kPupil, 040700}, kPupil, Trust::kUse},
        // Others can write it: by the group, by everyone, or as its owner.
        {"group-writable", {true, kClassmate}, {kPupil, 040775}, kPupil, Trust::kForeignLink},
        {"other-writable", {true, kClassmate}, {kPupil, 040757}, kPupil, Trust::kForeignLink},
        {"another's folder", {true, kClassmate}, {kTeacher, 040755}, kPupil, Trust::kForeignLink},
        {"the tmp folder", {true, kClassmate}, {kRoot, 041777}, kPupil, Trust::kForeignLink},
        {"class folder", {true, kClassmate}, {kTeacher, 043770}, kPupil, Trust::kForeignLink},
        // ... where only the user's own links and root's are followed.
        {"own link in tmp", {true, kPupil}, {kRoot, 041777}, kPupil, Trust::kUse},
        {"own link, group", {true, kPupil}, {kPupil, 040770}, kPupil, Trust::kUse},
        {"root's in tmp", {true, kRoot}, {kRoot, 041777}, kPupil, Trust::kUse},
        {"root's in class folder", {true, kRoot}, {kRoot, 043770}, kPupil, Trust::kUse},
        // Not even the folder owner's: a pupil's folder in tmp, and a link in it.
        {"owner's link", {true, kTeacher}, {kTeacher, 043770}, kPupil, Trust::kForeignLink},
        {"pupil's folder", {true, kClassmate}, {kClassmate, 040755}, kPupil, Trust::kForeignLink},
        {"pupil's open folder",
         {true, kClassmate},
         {kClassmate, 040777},
         kTeacher,
         Trust::kForeignLink},
        // Root is no exception: a pupil's link in a class folder is refused.
        {"root, pupil's link", {true, kPupil}, {kRoot, 043770}, kRoot, Trust::kForeignLink},
        {"root, in tmp", {true, kPupil}, {kRoot, 041777}, kRoot, Trust::kForeignLink},
        {"root, owner's link", {true, kPupil}, {kPupil, 040700}, kRoot, Trust::kForeignLink},
        {"root's own folder", {true, kPupil}, {kRoot, 040755}, kRoot, Trust::kUse},
    };
    for (const auto& [what, entry, folder, me, trust] : cases) {
        EXPECT_EQ(trustInFolder(entry, folder, me), trust) << what;
    }
}

TEST(FolderTrustTest, UsesAFileInAStickyFolderOnlyWhenItIsTheUsersOrTheOwners) {
    const Case cases[] = {
        {"taken first", {false, kClassmate}, {kTeacher, 043730}, kPupil, Trust::kForeignFile},
        {"in tmp", {false, kClassmate}, {kRoot, 041777}, kPupil, Trust::kForeignFile},
        {"own", {false, kPupil}, {kTeacher, 043730}, kPupil, Trust::kUse},
        {"the owner's", {false, kTeacher}, {kTeacher, 043770}, kPupil, Trust::kUse},
        {"root, pupil's", {false, kPupil}, {kTeacher, 041770}, kRoot, Trust::kForeignFile},
        // Not sticky: anyone who can write the folder can replace the file
        // anyway, and a single shared log belongs to whoever made it first.
        {"shared log", {false, kClassmate}, {kTeacher, 042770}, kPupil, Trust::kUse},
        {"anyone's", {false, kClassmate}, {kPupil, 040777}, kPupil, Trust::kUse},
    };
    for (const auto& [what, entry, folder, me, trust] : cases) {
        EXPECT_EQ(trustInFolder(entry, folder, me), trust) << what;
    }
}

TEST(FolderTrustTest, WritesAFileOnlyWhereNoOtherAccountCouldHavePutItThere) {
    const auto file = [](uid_t owner, nlink_t links = 1) {
        return FolderEntry{false, owner, links};
    };
    const Case cases[] = {
        // A folder of the user's own that nobody else writes: anything goes.
        {"own folder", file(kClassmate, 3), {kPupil, 040755}, kPupil, Trust::kUse},
        // A folder another account made: the user's files and root's only,
        // FIFOs as much as files.
        {"pupil's folder in tmp",
         file(kClassmate),
         {kClassmate, 040777},
         kTeacher,
         Trust::kForeignFile},
        {"teacher's group folder", file(kTeacher), {kTeacher, 042770}, kPupil, Trust::kForeignFile},
        {"class-wide log", file(kRoot), {kRoot, 042770}, kPupil, Trust::kUse},
        {"own in another's", file(kPupil), {kTeacher, 042770}, kPupil, Trust::kUse},
        // A sticky folder: the user's own only, the owner's and root's not.
        {"drop box, own", file(kPupil), {kRoot, 043753}, kPupil, Trust::kUse},
        {"drop box, root's", file(kRoot), {kRoot, 043753}, kPupil, Trust::kForeignFile},
        {"drop box, owner's", file(kTeacher), {kTeacher, 043730}, kPupil, Trust::kForeignFile},
        // A second name, where others write: a hard link anyone could make.
        {"linked class log", file(kRoot, 2), {kRoot, 042770}, kPupil, Trust::kLinkedFile},
        {"linked own log", file(kPupil, 2), {kRoot, 043753}, kPupil, Trust::kLinkedFile},
        {"linked, group", file(kPupil, 2), {kPupil, 040770}, kPupil, Trust::kLinkedFile},
        // A link is judged as ever.
        {"link", {true, kClassmate}, {kRoot, 041777}, kPupil, Trust::kForeignLink},
    };
    for (const auto& [what, entry, folder, me, trust] : cases) {
        EXPECT_EQ(trustToWrite(entry, folder, me), trust) << what;
    }
}

// An output put in a folder is the folder owner's to read and replace,
// whatever its mode: so only the user's own folders and root's take one.
TEST(FolderTrustTest, PlacesAFileOnlyInAFolderOfTheUsersOrRoots) {
    const Case cases[] = {
        {"own folder", {}, {kTeacher, 040755}, kTeacher, Trust::kUse},
        {"own, open to all", {}, {kTeacher, 040777}, kTeacher, Trust::kUse},
        {"the tmp folder", {}, {kRoot, 041777}, kTeacher, Trust::kUse},
        {"root's class folder", {}, {kRoot, 042770}, kTeacher, Trust::kUse},
        {"pupil's folder in tmp", {}, {kPupil, 040777}, kTeacher, Trust::kForeignFolder},
        {"pupil's private folder", {}, {kPupil, 040700}, kTeacher, Trust::kForeignFolder},
        {"teacher's drop box", {}, {kTeacher, 043730}, kPupil, Trust::kForeignFolder},
        {"root, pupil's folder", {}, {kPupil, 040755}, kRoot, Trust::kForeignFolder},
    };
    for (const auto& [what, entry, folder, me, trust] : cases) {
        EXPECT_EQ(trustToPlaceIn(folder, me), trust) << what;
    }
    EXPECT_STREQ(whyNotTrusted(Trust::kForeignFolder, {kPupil, 040777}),
                 "the folder belongs to another account, who could read or replace what is put "
                 "there");
}

TEST(FolderTrustTest, GivesLogsToTheGroupOfASetgidFolderOnly) {
    EXPECT_TRUE(givesLogsToItsGroup({kTeacher, 043730}));
    EXPECT_TRUE(givesLogsToItsGroup({kTeacher, 042770}));
    EXPECT_FALSE(givesLogsToItsGroup({kTeacher, 040770}));
    EXPECT_FALSE(givesLogsToItsGroup({kRoot, 041777}));
}

}  // namespace
}  // namespace mixdrill
