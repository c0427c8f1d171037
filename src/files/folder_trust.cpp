/*
 * Judges names from ownership and mode bits alone, making no system call itself. The caller
 * gathers the facts and the effective uid first, so a verdict holds only for the folder and entry
 * they were read from. A refusal then goes to whyNotTrusted with the same folder facts, because
 * the wording can depend on the sticky bit.
 */
#include "files/folder_trust.h"

#include <sys/stat.h>

#include "console/translation.h"

namespace mixdrill {

namespace {

constexpr uid_t kRoot = 0;

}  // namespace

Trust trustInFolder(const FolderEntry& entry, const FolderFacts& folder, uid_t me) {
    if (entry.isLink) {
        // An owner can change the mode at will, so for uid 1000 a 0755 folder of uid 1001 counts
        // as writable by others.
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

Trust trustToWrite(const FolderEntry& entry, const FolderFacts& folder, uid_t me) {
    if (entry.isLink) {
        return trustInFolder(entry, folder, me);
    }
    const bool madeByAnother = folder.owner != me;
    const bool othersWrite = madeByAnother || (folder.mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool sticky = (folder.mode & S_ISVTX) != 0;
    // Tested before ownership: in a 0777 folder even the user's own file is refused once it has
    // two names.
    if (othersWrite && entry.links > 1) {
        return Trust::kLinkedFile;
    }
    // For uid 1000, root's file passes in root's 0755 folder but fails in root's 1777 one, through
    // the sticky half.
    const bool foreign = (madeByAnother && entry.owner != me && entry.owner != kRoot) ||
                         (sticky && entry.owner != me);
    return foreign ? Trust::kForeignFile : Trust::kUse;
}

Trust trustToPlaceIn(const FolderFacts& folder, uid_t me) {
    return folder.owner == me || folder.owner == kRoot ? Trust::kUse : Trust::kForeignFolder;
}

const char* whyNotTrusted(Trust trust, const FolderFacts& folder) {
    switch (trust) {
        case Trust::kForeignLink:
            return tr("a symbolic link of another account, in a folder others can write");
        case Trust::kForeignFile:
            // trustInFolder gives this verdict only for sticky folders, so the second wording
            // comes from trustToWrite alone.
            return (folder.mode & S_ISVTX) != 0
                       ? tr("it belongs to another account, in a sticky folder")
                       : tr("it belongs to another account, in a folder another account made");
        case Trust::kLinkedFile:
            return tr("it has more than one name (a hard link), in a folder others can write");
        case Trust::kForeignFolder:
            return tr(
                "the folder belongs to another account, who could read or replace what is "
                "put there");
        case Trust::kUse:
            break;
    }
    return "";
}

}  // namespace mixdrill
