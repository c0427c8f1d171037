#include "files/file_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "console/error_text.h"
#include "files/folder_trust.h"

namespace mixdrill {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;
constexpr int kCommonFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr int kAppendFlags = O_APPEND | kCommonFlags;
constexpr mode_t kGroupReadsMode = 0640;
constexpr mode_t kUmaskMode = 0666;  // as the umask allows

OpenedLog failed(std::string why) {
    OpenedLog log;
    log.why = std::move(why);
    return log;
}

OpenedLog failedWith(int error) {
    OpenedLog log = failed(errorText(error));
    log.error = error;
    return log;
}

OpenedLog absentLog() {
    OpenedLog log;
    log.absent = true;
    return log;
}

// A name's folder and its last part: "." for a name that ends in a slash,
// nothing for no name at all (which names no file).
std::pair<std::filesystem::path, std::filesystem::path> folderAndName(
    const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    std::filesystem::path name = path.filename();
    if (folder.empty()) {
        folder = ".";
    }
    if (name.empty() && !path.empty()) {
        name = ".";
    }
    return {folder, name};
}

// Opens the folder `path` in `folder` when no part of it is a symbolic
// link; fails with ELOOP where one is, and with ENOSYS (or EPERM, under
// some sandboxes) on a kernel without openat2 (before Linux 5.6). Opened as
// a path alone, it needs no right to list it. The "/." keeps the folder
// from being the last part looked up, which would leave an automounted
// folder unmounted.
int openFolderWithoutLinks(int folder, const std::string& path) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const std::string inside = path + "/.";
    return static_cast<int>(syscall(SYS_openat2, folder, inside.c_str(), &how, sizeof how));
}

bool lacksOpenat2(int error) {
    return error == ENOSYS || error == EPERM;
}

// Opens the folder `part` in `folder` without following a symbolic link:
// one fails with ELOOP. Without openat2 it is opened as the last part.
int openFolderPart(int folder, const std::string& part) {
    const int fd = openFolderWithoutLinks(folder, part);
    if (fd >= 0 || !lacksOpenat2(errno)) {
        return fd;
    }
    const int plain = openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (plain < 0 && errno == ENOTDIR &&
        fstatat(folder, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode)) {
        errno = ELOOP;
    }
    return plain;
}

std::optional<FolderFacts> factsOf(int folder) {
    struct stat status {};
    if (fstat(folder, &status) != 0) {
        return std::nullopt;
    }
    return FolderFacts{status.st_uid, status.st_mode};
}

// Opens a name that is there, without following a link: a link fails with
// ELOOP. For appending, a log that may only be written is opened all the
// same.
int openThere(int folder, const char* name, LogAccess access) {
    if (access == LogAccess::kRead) {
        return openat(folder, name, O_RDONLY | kCommonFlags);
    }
    const int fd = openat(folder, name, O_RDWR | kAppendFlags);
    return fd >= 0 || errno != EACCES ? fd : openat(folder, name, O_WRONLY | kAppendFlags);
}

// Creates a missing log. In a setgid folder it is created only when still
// missing, and given its mode, so that no existing file's mode is changed.
int createLog(int folder, const char* name, const FolderFacts& facts) {
    if (!givesLogsToItsGroup(facts)) {
        return openat(folder, name, O_RDWR | O_CREAT | kAppendFlags, kUmaskMode);
    }
    const int fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | kAppendFlags, kGroupReadsMode);
    if (fd >= 0) {
        // The umask may have taken the group's reading away. Should this
        // fail, the file is only the more private.
        static_cast<void>(fchmod(fd, kGroupReadsMode));
    }
    return fd;
}

// What a link says, of the link opened as `link`.
std::optional<std::filesystem::path> linkText(int link) {
    std::array<char, 4096> text{};
    const ssize_t length = readlinkat(link, "", text.data(), text.size());
    if (length < 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(length) == text.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    return std::filesystem::path(std::string(text.data(), static_cast<std::size_t>(length)));
}

// A symbolic link met on the way to a log.
struct LinkMet {
    bool replaced = false;             // no longer a link: look again
    std::optional<OpenedLog> refused;  // not to be followed, or not read
    std::filesystem::path text;        // what it says, when followed
};

// Looks at the link `name` in `folder`, whose status is `facts`: judges it,
// and reads its text from the same handle, so that what is read is what
// was judged.
LinkMet lookAtLink(int folder, const char* name, const FolderFacts& facts) {
    LinkMet met;
    const FileDescriptor link(openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    const bool looked = link.fd() >= 0 && fstat(link.fd(), &status) == 0;
    if (looked && !S_ISLNK(status.st_mode)) {
        met.replaced = true;
        return met;
    }
    if (looked && trustInFolder({true, status.st_uid}, facts, geteuid()) != Trust::kUse) {
        met.refused = failed(whyNotTrusted(Trust::kForeignLink, facts));
        return met;
    }
    auto text = looked ? linkText(link.fd()) : std::nullopt;
    if (!text) {
        met.refused = failedWith(errno);
        return met;
    }
    met.text = std::move(*text);
    return met;
}

// A folder reached on the way to a log, or why not.
struct FolderReached {
    FileDescriptor folder;             // -1 when not reached
    int error = 0;                     // why not, when not refused
    std::optional<OpenedLog> refused;  // a link not to be followed
};

FolderReached notReached(int error) {
    FolderReached reached;
    reached.error = error;
    return reached;
}

// The parts of `path` below its root, the first last, as a stack to walk.
std::vector<std::string> partsToWalk(const std::filesystem::path& path) {
    const std::filesystem::path relative = path.relative_path();
    std::vector<std::string> parts(relative.begin(), relative.end());
    return {parts.rbegin(), parts.rend()};
}

// Opens the folder that `path` names, from the folder `from`, a part at a
// time: each symbolic link on the way is judged in its own folder, as the
// log's own name is, and what it says is walked the same way. `links`
// counts the links met on the whole way to the log.
FolderReached walkToFolder(int from, const std::filesystem::path& path, int& links) {
    // Most paths hold no link: such a one is opened at once, a saving of a
    // system call a part on every entry a drill logs.
    if (const int whole = openFolderWithoutLinks(from, path.string()); whole >= 0) {
        FolderReached reached;
        reached.folder = FileDescriptor(whole);
        return reached;
    }
    if (errno != ELOOP && !lacksOpenat2(errno)) {
        return notReached(errno);
    }
    FileDescriptor folder(
        openat(from, path.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> left = partsToWalk(path);
    while (folder.fd() >= 0 && !left.empty()) {
        const std::string part = std::move(left.back());
        left.pop_back();
        if (part.empty() || part == ".") {
            continue;
        }
        const int next = part == ".." ? openat(folder.fd(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                      : openFolderPart(folder.fd(), part);
        if (next >= 0) {
            folder = FileDescriptor(next);
            continue;
        }
        const auto facts = errno == ELOOP ? factsOf(folder.fd()) : std::nullopt;
        if (!facts) {
            return notReached(errno);
        }
        if (++links > kMostLinks) {
            return notReached(ELOOP);
        }
        LinkMet link = lookAtLink(folder.fd(), part.c_str(), *facts);
        if (link.refused) {
            FolderReached reached;
            reached.refused = std::move(link.refused);
            return reached;
        }
        if (link.replaced) {
            left.push_back(part);
            continue;
        }
        const std::vector<std::string> said = partsToWalk(link.text);
        left.insert(left.end(), said.begin(), said.end());
        if (link.text.is_absolute()) {
            folder = FileDescriptor(openat(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
    }
    FolderReached reached;
    reached.error = folder.fd() < 0 ? errno : 0;
    reached.folder = std::move(folder);
    return reached;
}

// The log opened as `file` from `facts`'s folder, when it is one to use.
OpenedLog checked(FileDescriptor file, const FolderFacts& facts, LogAccess access) {
    const RegularFile opened = regularFileAt(file.fd());
    if (opened.error != 0) {
        return failedWith(opened.error);
    }
    if (!opened.regular) {
        return failed(std::string(kNotARegularFile));
    }
    const FolderEntry entry{false, opened.status.st_uid, opened.status.st_nlink};
    if (const Trust trust = access == LogAccess::kAppend ? trustToWrite(entry, facts, geteuid())
                                                         : trustInFolder(entry, facts, geteuid());
        trust != Trust::kUse) {
        return failed(whyNotTrusted(trust, facts));
    }
    OpenedLog log;
    log.file = std::move(file);
    return log;
}

}  // namespace

RegularFile regularFileAt(int fd) {
    RegularFile file;
    if (fstat(fd, &file.status) != 0) {
        file.error = errno;
    } else {
        file.regular = S_ISREG(file.status.st_mode);
    }
    return file;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

namespace {

// Clears O_NONBLOCK once a file is open, so that it is read or written as
// usual; -1 with errno set when that fails.
int blocking(FileDescriptor& file) {
    const int flags = file.fd() >= 0 ? fcntl(file.fd(), F_GETFL) : -1;
    if (flags < 0 || fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        file = FileDescriptor();
        errno = error;
    }
    return file.fd();
}

}  // namespace

FileDescriptor openFolder(const std::string& path) {
    return FileDescriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor openFolderIn(int folder, const std::string& name) {
    return FileDescriptor(
        openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

FileDescriptor openInFolder(int folder, const std::string& name) {
    return FileDescriptor(openat(folder, name.c_str(), O_RDONLY | kCommonFlags));
}

FileDescriptor openNamedToRead(const std::string& path) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    blocking(file);
    return file;
}

FileDescriptor openNamedToWrite(const std::string& path) {
    FileDescriptor file(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    blocking(file);
    return file;
}

FileDescriptor createNewIn(int folder, const std::string& name) {
    constexpr mode_t kOwnerOnly = 0600;
    return FileDescriptor(openat(folder, name.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly));
}

FileDescriptor openNullDevice() {
    return FileDescriptor(open("/dev/null", O_RDONLY | O_NOCTTY));
}

// Each turn looks at one name in one open folder: a file is opened and
// judged; a link is judged, then its text gives the next folder and name.
// A name that changes between two looks is looked at again.
OpenedLog openLog(const std::filesystem::path& path, LogAccess access) {
    int links = 0;
    auto [folderPath, name] = folderAndName(path);
    FolderReached reached = walkToFolder(AT_FDCWD, folderPath, links);
    while (links <= kMostLinks) {
        if (reached.refused) {
            return std::move(*reached.refused);
        }
        if (reached.folder.fd() < 0) {
            return access == LogAccess::kRead && reached.error == ENOENT
                       ? absentLog()
                       : failedWith(reached.error);
        }
        const int folder = reached.folder.fd();
        const auto facts = factsOf(folder);
        if (!facts) {
            return failedWith(errno);
        }
        int fd = openThere(folder, name.c_str(), access);
        if (fd < 0 && errno == ENOENT) {
            if (access == LogAccess::kRead) {
                return absentLog();
            }
            fd = createLog(folder, name.c_str(), *facts);
            if (fd < 0 && (errno == EEXIST || errno == ELOOP)) {
                ++links;
                continue;  // made meanwhile: look again
            }
        }
        if (fd >= 0) {
            return checked(FileDescriptor(fd), *facts, access);
        }
        if (errno != ELOOP) {
            return failedWith(errno);
        }
        ++links;
        LinkMet link = lookAtLink(folder, name.c_str(), *facts);
        if (link.refused) {
            return std::move(*link.refused);
        }
        if (link.replaced) {
            continue;
        }
        auto [targetFolder, targetName] = folderAndName(link.text);
        // Relative to the link's folder, as the kernel takes it.
        reached = walkToFolder(folder, targetFolder, links);
        name = std::move(targetName);
    }
    return failedWith(ELOOP);
}

PlaceReached reachPlace(const std::filesystem::path& path) {
    PlaceReached place;
    int links = 0;
    auto [folderPath, name] = folderAndName(path);
    FolderReached reached = walkToFolder(AT_FDCWD, folderPath, links);
    while (links <= kMostLinks) {
        if (reached.refused) {
            place.refusal = std::move(reached.refused->why);
            return place;
        }
        if (reached.folder.fd() < 0) {
            place.error = reached.error;
            return place;
        }
        const int folder = reached.folder.fd();
        struct stat status {};
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(status.st_mode)) {
            place.folder = std::move(reached.folder);
            place.name = name.string();
            return place;
        }
        const auto facts = factsOf(folder);
        if (!facts) {
            place.error = errno;
            return place;
        }
        ++links;
        LinkMet link = lookAtLink(folder, name.c_str(), *facts);
        if (link.refused) {
            place.refusal = std::move(link.refused->why);
            place.error = link.refused->error;
            return place;
        }
        if (link.replaced) {
            continue;
        }
        auto [targetFolder, targetName] = folderAndName(link.text);
        reached = walkToFolder(folder, targetFolder, links);
        name = std::move(targetName);
    }
    place.error = ELOOP;
    return place;
}

}  // namespace mixdrill
