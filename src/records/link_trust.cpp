/*
 * Looks at the link's owner only when the folder is another account's or is group- or
 * other-writable.
 */
#include "records/link_trust.h"

#include <sys/stat.h>

namespace mixdrill {

bool mayFollowLink(uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t me) {
    const bool othersMayWrite = folderOwner != me || (folderMode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersMayWrite || linkOwner == me || linkOwner == folderOwner;
}

}  // namespace mixdrill
