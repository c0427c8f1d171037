#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <random>
#include <string_view>

#include "files/file_open.h"
#include "files/folder_trust.h"

namespace mixdrill {
namespace {

namespace fs = std::filesystem;

// The mode a new file gets here: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The outcome of a write that yielded `error` (0: none).
OutputOutcome failedWith(int error) {
    return error == 0 ? OutputOutcome{} : OutputOutcome{OutputFailure::kError, error};
}

// Writes through `fd` and closes it; yields 0, or the errno of what failed.
int writeThrough(int fd, const OutputWriter& write) {
    errno = 0;
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::out | std::ios::binary);
    std::ostream file(&buffer);
    write(file);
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

// Writes into a device or a pipe. A pipe that nothing reads is not
// waited on. A reader that stops early makes the write fail (EPIPE) instead
// of ending the program, so that the other outputs still come out and the
// failure is said.
OutputOutcome writeInto(const fs::path& path, const struct stat& status,
                        const OutputWriter& write) {
    // A pipe another account made in a folder others can write (/tmp, or a
    // pupil's folder there) could hand the output to whoever reads it.
    struct stat folder {};
    if (stat(path.parent_path().empty() ? "." : path.parent_path().c_str(), &folder) == 0) {
        const FolderFacts facts{folder.st_uid, folder.st_mode};
        if (const Trust trust =
                trustToWrite({false, status.st_uid, status.st_nlink}, facts, geteuid());
            trust != Trust::kUse) {
            return {OutputFailure::kForeignFile, 0, whyNotTrusted(trust, facts)};
        }
    }
    FileDescriptor file = openNamedToWrite(path.string());
    if (file.fd() < 0) {
        return errno == ENXIO && S_ISFIFO(status.st_mode)
                   ? OutputOutcome{OutputFailure::kNoReader, ENXIO}
                   : OutputOutcome{OutputFailure::kError, errno};
    }
    // The name is opened as it stands, since a process substitution's is a
    // link that only the kernel can follow; whoever may write in its folder
    // could have put a link to a file there since it was looked at.
    struct stat opened {};
    if (fstat(file.fd(), &opened) != 0 || opened.st_dev != status.st_dev ||
        opened.st_ino != status.st_ino) {
        return {OutputFailure::kReplaced, 0};
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGPIPE, &ignore, &before);
    const int error = writeThrough(file.release(), write);
    sigaction(SIGPIPE, &before, nullptr);
    return failedWith(error);
}

// Whether the folder open on `folder` is one to put a new file in: refused, as an outcome, when it
// is not.
OutputOutcome refusedFolder(int folder) {
    struct stat status {};
    if (fstat(folder, &status) != 0) {
        return failedWith(errno);
    }
    const FolderFacts facts{status.st_uid, status.st_mode};
    const Trust trust = trustToPlaceIn(facts, geteuid());
    if (trust == Trust::kUse) {
        return {};
    }
    return {OutputFailure::kForeignFolder, 0, whyNotTrusted(trust, facts)};
}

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
        FileDescriptor made = createNewIn(folder, temporary);
        if (made.fd() >= 0 || errno != EEXIST) {
            return made.release();
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

OutputOutcome writeOutputFile(const std::string& path, const OutputWriter& write) {
    // The folder is held from here on, so that no link put on the way since
    // it was walked (a folder swapped for one, say) can lead the file
    // elsewhere.
    const PlaceReached place = reachPlace(path);
    if (place.refusal) {
        return {OutputFailure::kUntrustedLink, 0};
    }
    if (struct stat named{}; stat(path.c_str(), &named) == 0 && isSpecialFile(named)) {
        return writeInto(path, named, write);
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
    if (const OutputOutcome refused = refusedFolder(folder);
        refused.failure != OutputFailure::kNone) {
        return refused;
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
    // The file takes the place of the user's own file there, mode and all;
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
    if (const int error = writeThrough(fd, write); error != 0) {
        return discarded(error);
    }
    if (renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0) {
        return discarded(errno);
    }
    return {};
}

}  // namespace mixdrill
