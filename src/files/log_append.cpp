#include "files/log_append.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include "console/error_text.h"
#include "console/translation.h"
#include "files/file_open.h"

namespace mixdrill {
namespace {

// The size of the regular file behind `fd`; nothing for anything else.
std::optional<off_t> regularFileSize(int fd) {
    const RegularFile file = regularFileAt(fd);
    return file.regular ? std::optional<off_t>(file.status.st_size) : std::nullopt;
}

bool endsMidLine(int fd, off_t size) {
    char last = '\n';
    return size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

ssize_t writeOnce(int fd, std::string_view text) {
    ssize_t written = -1;
    do {
        written = write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    return written;
}

// Takes back `count` bytes just appended at `from`, but only while the file
// still ends with them: a writer that ignored the lock may have appended
// after them, and its record must stay.
void takeBack(int fd, off_t from, ssize_t count) {
    if (count > 0 && regularFileSize(fd) == from + count) {
        // Should this fail too, the next record still starts on a new line.
        if (ftruncate(fd, from) != 0) {
            return;
        }
    }
}

// Holds back every signal that can be held back while it lives: a signal
// that ends the program (SIGHUP when the terminal closes, SIGINT, SIGTERM)
// then ends it after the append, never inside it, where the kernel would
// stop the write at a page boundary and leave a cut line. SIGKILL cannot be
// held back; the readers take a cut last line as not yet written.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// Takes the exclusive lock, waiting `wait` at most; true when it is held.
// A file system without locks says so at once, and is not waited on.
bool lockWithinWait(int fd, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kPoll{10};
    const auto deadline = Clock::now() + wait;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

}  // namespace

bool appendWholeLines(const std::filesystem::path& path, std::string_view lines, std::string* why,
                      LockPatience* patience) {
    const auto fail = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return false;
    };
    const OpenedLog opened = openLog(path, LogAccess::kAppend);
    const FileDescriptor& log = opened.file;
    if (log.fd() < 0) {
        return fail(opened.why);
    }
    // Other drills hold the lock only for one append. Without the lock the
    // lines are still whole, from the single append. The size is what it is
    // once the lock is held.
    const bool locked = lockWithinWait(log.fd(), patience != nullptr ? patience->wait : kLockWait);
    if (!locked && patience != nullptr) {
        patience->wait = std::chrono::milliseconds{0};
    }
    const off_t size = regularFileSize(log.fd()).value_or(0);
    std::string text;
    text.reserve(lines.size() + 1);
    if (endsMidLine(log.fd(), size)) {
        text.push_back('\n');
    }
    text.append(lines.data(), lines.size());
    const SignalsHeld held;
    const ssize_t written = writeOnce(log.fd(), text);
    if (written == static_cast<ssize_t>(text.size())) {
        return true;
    }
    // A short write leaves errno alone: only the next one would say why.
    std::string reason = written < 0 ? errorText(errno) : tr("only part of it could be written");
    if (locked) {
        // Without the lock, the bytes after `size` may be another drill's.
        takeBack(log.fd(), size, written);
    }
    return fail(std::move(reason));
}

}  // namespace mixdrill
