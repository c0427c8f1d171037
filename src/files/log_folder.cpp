/*
 * Opens a folder, lists the logs in it, and later opens each log through the same descriptor, so
 * that a folder swapped in at that path meanwhile is not read instead. The two ways to open differ
 * only in how the folder is reached: both then run list(), which sorts entries into logs and
 * left-out names and keeps the first failure met. openLog checks the file again, since it may have
 * changed after the listing. The login functions compare the account a log's name gives with the
 * one that owns it.
 */
#include "files/log_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "console/translation.h"
#include "files/file_open.h"

namespace mixdrill {

bool isFolderLogName(std::string_view name) {
    return !name.starts_with('.') && (name.ends_with(".txt") || name.ends_with(".jsonl"));
}

std::string loginOfName(std::string_view name) {
    // The longer suffixes come first: were ".txt" tried before ".records.txt", "ada.records.txt"
    // would give "ada.records".
    for (const std::string_view suffix : {".records.txt", ".problems.jsonl", ".txt", ".jsonl"}) {
        if (name.ends_with(suffix)) {
            return std::string(name.substr(0, name.size() - suffix.size()));
        }
    }
    return {};
}

namespace {

const char* kindOf(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) {
        return N_("a symbolic link");
    }
    return S_ISDIR(status.st_mode) ? N_("a folder") : N_("not a regular file");
}

}  // namespace

std::optional<LogFolder> LogFolder::open(const std::string& path) {
    FileDescriptor opened = openFolder(path);
    if (opened.fd() < 0) {
        return std::nullopt;
    }
    // The object takes over the descriptor here, and its destructor closes it.
    LogFolder folder(path, opened.release());
    folder.list();
    return folder;
}

std::optional<LogFolder> LogFolder::openIn(int folder, const std::string& name,
                                           const std::string& path) {
    FileDescriptor fd = openFolderIn(folder, name);
    if (fd.fd() < 0) {
        return std::nullopt;
    }
    LogFolder opened(path, fd.release());
    opened.list();
    return opened;
}

// The -1 left in the moved-from object keeps its destructor from closing the descriptor a second
// time.
LogFolder::LogFolder(LogFolder&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      names_(std::move(other.names_)),
      leftOut_(std::move(other.leftOut_)) {}

LogFolder::~LogFolder() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

void LogFolder::list() {
    // The listing reads through a descriptor of its own, which closedir
    // closes; the folder's stays open for the logs.
    const int listing = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    DIR* const entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        // errno is saved before close, which may change it. When fdopendir fails the duplicate is
        // still ours to close.
        error_ = errno;
        if (listing >= 0) {
            close(listing);
        }
        return;
    }
    while (true) {
        // readdir returns null both at the end and on failure. Only errno tells them apart, and
        // fstatat may have set it for the entry before.
        errno = 0;
        const dirent* entry = readdir(entries);
        if (entry == nullptr) {
            error_ = error_ == 0 ? errno : error_;
            break;
        }
        const std::string_view name = entry->d_name;
        if (!isFolderLogName(name)) {
            continue;
        }
        struct stat status {};
        if (fstatat(fd_, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            // A file removed since it was listed is no loss; a folder that
            // may be listed but not searched hides what its files are.
            error_ = errno != ENOENT && error_ == 0 ? errno : error_;
        } else if (S_ISREG(status.st_mode)) {
            names_.emplace_back(name);
        } else {
            leftOut_.push_back({std::string(name), kindOf(status)});
        }
    }
    closedir(entries);
    std::sort(names_.begin(), names_.end());
    std::sort(leftOut_.begin(), leftOut_.end(),
              [](const LeftOut& a, const LeftOut& b) { return a.name < b.name; });
}

std::string LogFolder::pathOf(const std::string& name) const {
    return (std::filesystem::path(path_) / name).string();
}

LogFolder::Opened LogFolder::openLog(const std::string& name) const {
    Opened opened;
    // Without waiting on a pipe put in its place; a regular file reads the
    // same either way.
    FileDescriptor file = openInFolder(fd_, name);
    const int fd = file.fd();
    if (fd < 0) {
        opened.replaced = errno == ELOOP;
        opened.error = errno;
        return opened;
    }
    // Judged on the open descriptor, not on the name, so that the file checked is the file read.
    const RegularFile regular = regularFileAt(fd);
    if (!regular.regular) {
        opened.replaced = true;
        return opened;
    }
    // Opened holds a plain int, so from here on the caller has to close it.
    opened.fd = file.release();
    opened.owner = regular.status.st_uid;
    return opened;
}

namespace {

// Room for a password database entry's texts.
constexpr std::size_t kEntryRoom = 16384;

}  // namespace

std::optional<uid_t> uidOfLogin(const std::string& login) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> room(kEntryRoom);
    // The call yields 0 with a null found when there is no such account, and an error number when
    // the lookup fails or the entry outgrows the room. Both count as no account.
    if (getpwnam_r(login.c_str(), &entry, room.data(), room.size(), &found) != 0 ||
        found == nullptr) {
        return std::nullopt;
    }
    return found->pw_uid;
}

std::string loginOfUid(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> room(kEntryRoom);
    if (getpwuid_r(uid, &entry, room.data(), room.size(), &found) != 0 || found == nullptr) {
        return "user " + std::to_string(uid);
    }
    // pw_name points into room, so it is copied into the returned string before room is freed.
    return found->pw_name;
}

std::optional<ForeignOwner> foreignOwner(std::string_view name, uid_t owner,
                                         const UidLookup& uidOf) {
    const std::string login = loginOfName(name);
    if (login.empty()) {
        return std::nullopt;
    }
    const auto uid = uidOf(login);
    // With "ada" at uid 1001, "ada.txt" owned by 1001 gives nothing, while owned by 1002 it gives
    // "ada" and the login of 1002.
    if (!uid || *uid == owner) {
        return std::nullopt;
    }
    return ForeignOwner{login, loginOfUid(owner)};
}

}  // namespace mixdrill
