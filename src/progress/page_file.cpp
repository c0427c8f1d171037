#include "progress/page_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "progress/html_report.h"

namespace mixdrill {
namespace {

namespace fs = std::filesystem;

// The file that `path` names once every symbolic link is followed, even
// one whose target does not exist yet.
fs::path targetOf(const fs::path& path) {
    constexpr int kMostLinks = 40;
    fs::path target = path;
    std::error_code error;
    for (int link = 0; link < kMostLinks && fs::is_symlink(fs::symlink_status(target, error));
         ++link) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            break;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? fs::absolute(target, error) : resolved;
}

// The mode a new file gets here: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Removes the half-made page; yields `error`.
int discarded(const std::string& temporary, int error) {
    unlink(temporary.c_str());
    return error;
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
    const fs::path pageTarget = targetOf(page);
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
bool isSpecialFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// Writes the page into a device or a pipe. A reader that stops early makes
// the write fail (EPIPE) instead of ending the program, so that the other
// outputs still come out and the failure is said.
int writePageInto(const std::string& page, const LearnerSummary& summary, const PageDates& dates) {
    const int fd = open(page.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGPIPE, &ignore, &before);
    const int error = writePageThrough(fd, summary, dates);
    sigaction(SIGPIPE, &before, nullptr);
    return error;
}

}  // namespace

int writePageFile(const std::string& page, const LearnerSummary& summary, const PageDates& dates) {
    if (isSpecialFile(page)) {
        return writePageInto(page, summary, dates);
    }
    const fs::path target = targetOf(page);
    // Hidden, beside the target, so that the rename stays in one file system.
    std::string name = ".";
    name.append(target.filename().string()).append(".XXXXXX");
    std::string temporary = (target.parent_path() / name).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        return errno;
    }
    // The page takes the place of the file there, mode and all.
    struct stat existing {};
    const mode_t mode =
        stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode();
    if (fchmod(fd, mode) != 0) {
        const int error = errno;
        close(fd);
        return discarded(temporary, error);
    }
    // Written through the descriptor that made the file: opened again by
    // name, it could have been swapped for a link in between by anyone who
    // may write in that folder.
    if (const int error = writePageThrough(fd, summary, dates); error != 0) {
        return discarded(temporary, error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        return discarded(temporary, errno);
    }
    return 0;
}

}  // namespace mixdrill
