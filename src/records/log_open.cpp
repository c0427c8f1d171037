#include "records/log_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "records/folder_trust.h"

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
    return failed(std::strerror(error));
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

// Opens a folder to look up names in, relative to `from`. Opened as a path
// alone, it needs no right to list it. The "/." keeps the folder from being
// the path's last part, which for a path alone would leave an automounted
// folder unmounted.
int openFolder(int from, const std::filesystem::path& folder) {
    return openat(from, (folder / ".").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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

// The log opened as `file` from `facts`'s folder, when it is one to use.
OpenedLog checked(FileDescriptor file, const FolderFacts& facts) {
    struct stat status {};
    if (fstat(file.fd(), &status) != 0) {
        return failedWith(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return failed("not a regular file");
    }
    if (trustInFolder({false, status.st_uid}, facts, geteuid()) != Trust::kUse) {
        return failed("it belongs to another account, in a sticky folder");
    }
    OpenedLog log;
    log.file = std::move(file);
    return log;
}

}  // namespace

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

// Each turn looks at one name in one open folder: a file is opened and
// judged; a link is judged, then its text gives the next folder and name.
// A name that changes between two looks is looked at again.
OpenedLog openLog(const std::filesystem::path& path, LogAccess access) {
    auto [folderPath, name] = folderAndName(path);
    FileDescriptor folder(openFolder(AT_FDCWD, folderPath));
    int error = errno;
    for (int turn = 0; turn <= kMostLinks; ++turn) {
        if (folder.fd() < 0) {
            return access == LogAccess::kRead && error == ENOENT ? absentLog() : failedWith(error);
        }
        const auto facts = factsOf(folder.fd());
        if (!facts) {
            return failedWith(errno);
        }
        int fd = openThere(folder.fd(), name.c_str(), access);
        if (fd < 0 && errno == ENOENT) {
            if (access == LogAccess::kRead) {
                return absentLog();
            }
            fd = createLog(folder.fd(), name.c_str(), *facts);
            if (fd < 0 && (errno == EEXIST || errno == ELOOP)) {
                continue;  // made meanwhile: look again
            }
        }
        if (fd >= 0) {
            return checked(FileDescriptor(fd), *facts);
        }
        if (errno != ELOOP) {
            return failedWith(errno);
        }
        const FileDescriptor link(
            openat(folder.fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (link.fd() < 0 || fstat(link.fd(), &status) != 0) {
            return failedWith(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            continue;  // replaced meanwhile: look again
        }
        if (trustInFolder({true, status.st_uid}, *facts, geteuid()) != Trust::kUse) {
            return failed("a symbolic link of another account, in a folder others can write");
        }
        const auto target = linkText(link.fd());
        if (!target) {
            return failedWith(errno);
        }
        auto [targetFolder, targetName] = folderAndName(*target);
        // Relative to the link's folder, as the kernel takes it.
        const int next = openFolder(folder.fd(), targetFolder);
        error = errno;
        folder = FileDescriptor(next);
        name = std::move(targetName);
    }
    return failedWith(ELOOP);
}

}  // namespace mixdrill
