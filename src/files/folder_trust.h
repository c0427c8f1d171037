#pragma once

#include <sys/types.h>

namespace mixdrill {

// What a folder's status says about who may put names in it.
struct FolderFacts {
    uid_t owner = 0;
    mode_t mode = 0;  // permission bits with setgid and sticky, as st_mode has them
};

// A name found in a folder: a symbolic link, or the file itself.
struct FolderEntry {
    bool isLink = false;
    uid_t owner = 0;
};

enum class Trust {
    kUse,          // follow the link, or use the file
    kForeignLink,  // a link another account may have planted
    kForeignFile,  // a file another account may have taken the name with
};

// Whether a log's name in `folder` may be used by the account `me`
// (the effective uid).
//
// A link is followed when nobody else can write the folder, and otherwise
// only when it belongs to `me` or to root: in every folder others can write
// (one that is group- or other-writable, or owned by another account) a
// link of another account's could send the user's own writes wherever that
// account likes. The folder's owner is no exception, since a pupil can make
// a folder in /tmp and a link in it, and wait for a classmate or a teacher
// to name a file there.
//
// In a sticky folder a file is used only when it belongs to `me` or to the
// folder's owner: anyone may create a file under a name before its rightful
// owner does, and then nobody else can remove it.
Trust trustInFolder(const FolderEntry& entry, const FolderFacts& folder, uid_t me);

// Whether a log created in `folder` is made readable by the folder's group
// and nobody else (mode 640), whatever the umask: so in a setgid folder,
// whose group is there to read what is put in it.
bool givesLogsToItsGroup(const FolderFacts& folder);

}  // namespace mixdrill
