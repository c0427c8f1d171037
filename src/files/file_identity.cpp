#include "files/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <system_error>

#include "files/file_open.h"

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

// Where openLog would find a log: its folder and name there, and the file
// when there is one.
struct LogPlace {
    FileIdentity folder;
    std::string name;
    std::optional<FileIdentity> file;
    bool special = false;  // a device, a FIFO or a socket
};

std::optional<LogPlace> logPlaceOf(const std::string& path) {
    const PlaceReached place = reachPlace(path);
    const auto folder = place.folder.fd() >= 0 ? identityOf(place.folder.fd()) : std::nullopt;
    if (!folder) {
        return std::nullopt;
    }
    LogPlace found{*folder, place.name, std::nullopt};
    if (struct stat status{};
        fstatat(place.folder.fd(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        found.file = FileIdentity{status.st_dev, status.st_ino};
        found.special = S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ||
                        S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
    }
    return found;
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

bool wouldWriteOver(const std::string& output, const std::vector<std::string>& inputs) {
    const auto outputFile = identityOf(output);
    const auto outputTarget = targetOf(output);
    for (const std::string& input : inputs) {
        const auto inputFile = input == "-" ? identityOf(STDIN_FILENO) : identityOf(input);
        if ((outputFile && outputFile == inputFile) ||
            (input != "-" && targetOf(input) == outputTarget)) {
            return true;
        }
    }
    return false;
}

}  // namespace mixdrill

namespace mixdrill {

bool sameLog(const std::string& a, const std::string& b) {
    const auto first = logPlaceOf(a);
    const auto second = logPlaceOf(b);
    if (!first || !second) {
        return false;
    }
    if (first->file && second->file) {
        // A device (/dev/null) or a FIFO is no log's file: neither log is
        // written there, so none is written into the other.
        return first->file == second->file && !first->special;
    }
    return first->folder == second->folder && first->name == second->name;
}

}  // namespace mixdrill
