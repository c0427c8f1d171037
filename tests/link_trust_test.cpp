/*
 * Tries the rule for following a symbolic link on made-up owners and folder modes, so no real
 * accounts or files are needed. A link is followed if it is the user's own, if it belongs to the
 * folder's owner, or if the folder is the user's and neither group nor others can write to it.
 */
#include "records/link_trust.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mixdrill {
namespace {

TEST(LinkTrustTest, FollowsALinkOnlyWhereNoOtherAccountCouldHavePlantedIt) {
    constexpr uid_t kMe = 1000;
    constexpr uid_t kOther = 1001;
    constexpr uid_t kThird = 1002;
    struct Case {
        const char* what;
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        bool followed;
    };
    // The sticky bit changes no outcome: it limits who may remove or rename entries, not who may
    // create them. Root's link gets no exception either, and in another's folder it is refused.
    const Case cases[] = {
        {"my link in my own folder", kMe, kMe, 0700, true},
        {"another's link in my folder that only I can write", kOther, kMe, 0755, true},
        {"my link in a folder my group can write", kMe, kMe, 02770, true},
        {"another's link in my folder that my group can write", kOther, kMe, 02770, false},
        {"another's link in my folder that all can write", kOther, kMe, 0777, false},
        {"another's link in my sticky folder that all can write", kOther, kMe, 01777, false},
        {"my link in another's folder", kMe, kOther, 0755, true},
        {"the folder owner's link in its folder", kOther, kOther, 0755, true},
        {"the folder owner's link in a sticky folder all can write", kOther, kOther, 01777, true},
        {"a third account's link in another's folder", kThird, kOther, 0755, false},
        {"a third account's link in a sticky folder all can write", kThird, kOther, 01777, false},
        {"my link in a sticky folder all can write", kMe, kOther, 01777, true},
        {"root's link in root's folder", 0, 0, 0755, true},
        {"root's link in another's folder", 0, kOther, 0755, false},
    };
    for (const auto& [what, linkOwner, folderOwner, folderMode, followed] : cases) {
        EXPECT_EQ(mayFollowLink(linkOwner, folderOwner, S_IFDIR | folderMode, kMe), followed)
            << what;
    }
    // Root is held to the same rule.
    EXPECT_FALSE(mayFollowLink(kOther, 0, S_IFDIR | 01777, 0));
    // With root as the user, a link is still followed when its owner also owns the folder.
    EXPECT_TRUE(mayFollowLink(kOther, kOther, S_IFDIR | 01777, 0));
}

}  // namespace
}  // namespace mixdrill
