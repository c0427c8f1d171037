#pragma once

#include <sys/types.h>

namespace mixdrill {

// Whether a symbolic link may be followed, the rule Linux applies in
// sticky world-writable folders, applied to every folder that another
// account can write (one writable by its group or by all, or owned by
// another account): such a link is followed only when it belongs to the
// user (`me`, the effective user) or to the folder's owner, since anyone
// else who may write there could have planted it to send a write elsewhere.
// In a folder that no other account can write, every link is followed.
bool mayFollowLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t me);

}  // namespace mixdrill
