#include "files/folder_trust.h"

#include <sys/stat.h>

namespace mixdrill {

namespace {

constexpr uid_t kRoot = 0;

}  // namespace

Trust trustInFolder(const FolderEntry& entry, const FolderFacts& folder, uid_t me) {
    if (entry.isLink) {
        const bool othersWrite = folder.owner != me || (folder.mode & (S_IWGRP | S_IWOTH)) != 0;
        const bool trustedOwner = entry.owner == me || entry.owner == kRoot;
        return !othersWrite || trustedOwner ? Trust::kUse : Trust::kForeignLink;
    }
    const bool sticky = (folder.mode & S_ISVTX) != 0;
    const bool trustedOwner = entry.owner == me || entry.owner == folder.owner;
    return !sticky || trustedOwner ? Trust::kUse : Trust::kForeignFile;
}

bool givesLogsToItsGroup(const FolderFacts& folder) {
    return (folder.mode & S_ISGID) != 0;
}

}  // namespace mixdrill
