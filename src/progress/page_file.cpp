#include "progress/page_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <deque>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <ostream>
#include <random>
#include <string_view>
#include <system_error>

#include "files/file_open.h"
#include "files/folder_trust.h"
#include "progress/html_report.h"

namespace mixdrill {
namespace {

namespace fs = std::filesystem;

// The file that `path` names once every symbolic link on the way is
// followed, even one whose target does not exist yet, a part at a time as
// the kernel does: to tell whether two names are one file.
fs::path targetOf(const fs::path& path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    fs::path done = path.is_absolute() ? fs::path("/") : fs::current_path(error);
    const fs::path relative = path.relative_path();
    std::deque<fs::path> left(relative.begin(), relative.end());
    int links = 0;
    while (!left.empty()) {
        const fs::path part = left.front();
        left.pop_front();
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            done = done.parent_path();
            continue;
        }
        const fs::path next = done / part;
        struct stat status {};
        if (lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) || ++links > kMostLinks) {
            done = next;
            continue;
        }
        const fs::path text = fs::read_symlink(next, error);
        if (error) {
            done = next;
            continue;
        }
        const fs::path textParts = text.relative_path();
        left.insert(left.begin(), textParts.begin(), textParts.end());
        if (text.is_absolute()) {
            done = "/";
        }
    }
    return done;
}

// The mode a new file gets here: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The outcome of a write that yielded `error` (0: none).
PageOutcome failedWith(int error) {
    return error == 0 ? PageOutcome{} : PageOutcome{PageFailure::kError, error};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> identityOf(int fd) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

bool wouldReplaceLog(const std::string& page, const std::vector<std::string>& logs) {
    const auto pageFile = identityOf(page);
    const auto pageTarget = targetOf(page);
    for (const std::string& log : logs) {
        const auto logFile = log == "-" ? identityOf(STDIN_FILENO) : identityOf(log);
        if ((pageFile && pageFile == logFile) || (log != "-" && targetOf(log) == pageTarget)) {
            return true;
        }
    }
    return false;
}

namespace {

// Writes the page through `fd` and closes it; yields 0, or the errno of
// what failed.
int writePageThrough(int fd, const LearnerSummary& summary, const PageDates& dates) {
    errno = 0;
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary);
    std::ostream file(&buffer);
    writeHtmlReport(file, summary, dates);
    file.flush();
    const bool written = file.good();
    const int error = errno;
    if (buffer.close() == nullptr || !written) {
        return error != 0 ? error : EIO;
    }
    return 0;
}

// True for a device, a pipe or a socket: what is written to, never replaced.
bool isSpecialFile(const struct stat& status) {
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// Writes the page into a device or a pipe. A pipe that nothing reads is not
// waited on. A reader that stops early makes the write fail (EPIPE) instead
// of ending the program, so that the other outputs still come out and the
// failure is said.
PageOutcome writePageInto(const fs::path& page, const struct stat& status,
                          const LearnerSummary& summary, const PageDates& dates) {
    // A pipe another account made in a sticky folder (/tmp) could hand the
    // page to whoever reads it.
    struct stat folder {};
    if (stat(page.parent_path().empty() ? "." : page.parent_path().c_str(), &folder) == 0 &&
        trustInFolder({false, status.st_uid}, {folder.st_uid, folder.st_mode}, geteuid()) !=
            Trust::kUse) {
        return {PageFailure::kForeignFile, 0};
    }
    const int fd = open(page.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENXIO && S_ISFIFO(status.st_mode)
                   ? PageOutcome{PageFailure::kNoReader, ENXIO}
                   : PageOutcome{PageFailure::kError, errno};
    }
    // The name is opened as it stands, since a process substitution's is a
    // link that only the kernel can follow; whoever may write in its folder
    // could have put a link to a file there since it was looked at.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || opened.st_dev != status.st_dev ||
        opened.st_ino != status.st_ino) {
        close(fd);
        return {PageFailure::kReplaced, 0};
    }
    // Once open, a full pipe is waited on as usual.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        return {PageFailure::kError, error};
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGPIPE, &ignore, &before);
    const int error = writePageThrough(fd, summary, dates);
    sigaction(SIGPIPE, &before, nullptr);
    return failedWith(error);
}

}  // namespace

namespace {

// Makes a new hidden file beside `name` in `folder`, as mkstemp does in a
// folder named: its descriptor, with its name in `temporary`; -1 with errno
// set when none could be made.
int makeTemporary(int folder, const std::string& name, std::string& temporary) {
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int kTries = 100;
    constexpr int kLettersInName = 6;
    std::random_device random;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        temporary = "." + name + ".";
        for (int letter = 0; letter < kLettersInName; ++letter) {
            temporary += kLetters[random() % kLetters.size()];
        }
        const int fd = openat(folder, temporary.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

PageOutcome writePageFile(const std::string& page, const LearnerSummary& summary,
                          const PageDates& dates) {
    // The folder is held from here on, so that no link put on the way since
    // it was walked (a folder swapped for one, say) can lead the page
    // elsewhere.
    const PlaceReached place = reachPlace(page);
    if (place.refusal) {
        return {PageFailure::kUntrustedLink, 0};
    }
    if (struct stat named{}; stat(page.c_str(), &named) == 0 && isSpecialFile(named)) {
        return writePageInto(page, named, summary, dates);
    }
    if (place.folder.fd() < 0) {
        return failedWith(place.error);
    }
    const int folder = place.folder.fd();
    struct stat existing {};
    const bool exists = fstatat(folder, place.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    // Said as such, before a hidden file beside it is tried in a folder
    // that may not be the user's to write.
    if (exists && S_ISDIR(existing.st_mode)) {
        return failedWith(EISDIR);
    }
    // Hidden, beside the target, so that the rename stays in one file system.
    std::string temporary;
    const int fd = makeTemporary(folder, place.name, temporary);
    if (fd < 0) {
        return failedWith(errno);
    }
    const auto discarded = [&](int error) {
        unlinkat(folder, temporary.c_str(), 0);
        return failedWith(error);
    };
    // The page takes the place of the user's own file there, mode and all;
    // a file of another account's lends it no mode.
    const bool own = exists && existing.st_uid == geteuid();
    const mode_t mode = own ? existing.st_mode & 07777 : newFileMode();
    if (fchmod(fd, mode) != 0) {
        const int error = errno;
        close(fd);
        return discarded(error);
    }
    // Written through the descriptor that made the file: opened again by
    // name, it could have been swapped for a link in between by anyone who
    // may write in that folder.
    if (const int error = writePageThrough(fd, summary, dates); error != 0) {
        return discarded(error);
    }
    if (renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0) {
        return discarded(errno);
    }
    return {};
}

}  // namespace mixdrill
