#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mixdrill {

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int fd() const { return fd_; }
    // The descriptor, which the caller now closes.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// What a file just opened turned out to be: only a regular file is read or
// written (a FIFO would block, a device read without end), whatever was in
// its place when it was looked at.
struct RegularFile {
    bool regular = false;
    int error = 0;  // fstat's errno, when it could not tell
    struct stat status {};
};
RegularFile regularFileAt(int fd);

// Why a file that is not a regular file is not used.
inline constexpr std::string_view kNotARegularFile = "not a regular file";

enum class LogAccess {
    kAppend,  // for appending, created when missing
    kRead,
};

// A log opened, or why not.
struct OpenedLog {
    FileDescriptor file;  // -1 when not opened
    bool absent = false;  // reading: there is no such log (yet)
    std::string why;      // when not opened and not absent
    int error = 0;        // its errno, when the system gave the reason
};

// Opens a log that may lie in a folder shared with other accounts, by the
// rules of trustInFolder: a symbolic link in a folder others can write is
// followed only when it belongs to the user or to the folder's owner, and a
// log in a sticky folder is used only when it belongs to one of them. Each
// name is looked at in a folder held open, and opened without following a
// link, so that what is opened is what was judged. The user's own links,
// and links in folders only the user can write, work as ever.
//
// Only a regular file is opened; opening never blocks (a FIFO is refused
// without waiting for a writer or reader). For appending, a log that may
// only be written is opened for writing alone; a missing one is created,
// with mode 640 in a setgid folder whatever the umask (its owner reads and
// writes, the folder's group reads), elsewhere as the umask allows.
OpenedLog openLog(const std::filesystem::path& path, LogAccess access);

// Where a file is to be put: the folder it goes in, held open, and its
// name there, reached as openLog reaches a log, every symbolic link on the
// way judged in its own folder (the name's own included, followed to what it
// names, which may not be there yet). With the folder held, a file can be
// made beside it and renamed into place with no name looked up again.
struct PlaceReached {
    FileDescriptor folder;               // -1 when not reached
    std::string name;                    // not a symbolic link when looked at
    int error = 0;                       // why not reached, when the system said
    std::optional<std::string> refusal;  // a link not to be followed
};
PlaceReached reachPlace(const std::filesystem::path& path);

// The rest of the family, for what is not a log in a folder others may
// share: each opens without waiting (on a FIFO, a terminal) and never
// becomes the controlling terminal; -1 with errno set when not opened.

// A folder named by the user (on the command line), to list it and open
// its logs through it; a link to it is followed as the kernel does.
FileDescriptor openFolder(const std::string& path);
// The folder `name` in the folder open on `folder`, not through a link.
FileDescriptor openFolderIn(int folder, const std::string& name);
// The file `name` in the folder open on `folder`, to be read, not through a
// link: whatever it is (the caller judges it with regularFileAt).
FileDescriptor openInFolder(int folder, const std::string& name);
// A file the user names to be read (a log on the summariser's command
// line), through links as the kernel follows them: a pipe (a shell's
// process substitution) is read as it comes, and one with no writer reads
// as empty instead of being waited on.
FileDescriptor openNamedToRead(const std::string& path);
// A device or a pipe the user names to be written to (a page sent to
// /dev/stdout); a pipe that nothing reads fails with ENXIO at once.
FileDescriptor openNamedToWrite(const std::string& path);
// A new file `name` in the folder open on `folder`, for reading and
// writing, mode 600 until its writer sets it; fails with EEXIST where
// anything has the name.
FileDescriptor createNewIn(int folder, const std::string& name);
// /dev/null for reading, on the lowest free descriptor.
FileDescriptor openNullDevice();

}  // namespace mixdrill
