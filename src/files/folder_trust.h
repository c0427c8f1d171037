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
    nlink_t links = 1;  // the file's names (hard links), where that counts
};

enum class Trust {
    kUse,            // follow the link, or use the file
    kForeignLink,    // a link another account may have planted
    kForeignFile,    // a file another account may have taken the name with
    kLinkedFile,     // a file with another name too, which another account may have made
    kForeignFolder,  // a folder of another account's, to put a new file in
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

// Whether the file (a log, a pipe, a page) named `entry` in `folder` may be
// written by the account `me`: what is written there must reach nobody it
// was not meant for. A link is judged as trustInFolder judges it. A file is
// written only when
//   - in a folder another account made, it belongs to `me` or to root, as a
//     link there must: a pupil's folder in /tmp, with a pupil's FIFO or file
//     in it, would hand the teacher's page or a classmate's records to the
//     pupil;
//   - in a sticky folder, it belongs to `me`: not even the folder owner's,
//     since anyone may give a file of root's (a class-wide log) a second
//     name there before its rightful owner takes the name;
//   - in a folder others can write, it has one name only: a hard link
//     costs its maker nothing and needs no right to the file.
Trust trustToWrite(const FolderEntry& entry, const FolderFacts& folder, uid_t me);

// Whether the account `me` may put a file of its own (an output: a page)
// in `folder`: not when the folder belongs to another account than root,
// since that account may read the file, and replace it, whatever its mode.
// A pupil can make a folder in /tmp, open to all, before a teacher's
// `mkdir -p` of the same name.
Trust trustToPlaceIn(const FolderFacts& folder, uid_t me);

// Why a name judged `trust` in `folder` is not used, as a message says it.
const char* whyNotTrusted(Trust trust, const FolderFacts& folder);

}  // namespace mixdrill
