#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mixdrill {

// A folder of logs, as a class's drop-box folder is: every log in it is
// read. A log there is a regular file whose name ends in ".txt" or ".jsonl"
// and does not start with a dot; symbolic links, folders, devices, pipes
// and hidden files are not read, whatever their names.
bool isFolderLogName(std::string_view name);

// The login a log's name gives, as a "%u" configuration names a pupil's
// logs ("ada.records.txt" and "ada.problems.jsonl" give "ada", and so does
// "ada.txt"): the name without ".records.txt" or ".problems.jsonl", else
// without its last ".txt" or ".jsonl"; a login may hold dots itself
// ("john.smith.records.txt"). Empty when nothing is left. One name gives
// one login to look up, however many dots it holds.
std::string loginOfName(std::string_view name);

// A folder named on the command line, open, and the names of the logs in
// it in byte order. Logs are opened through the folder's descriptor, so
// that the folder stays the one listed.
class LogFolder {
public:
    // Opens and lists the folder at `path`; nothing when `path` is not a
    // folder, or cannot be opened as one (it is then read as a file, which
    // says why).
    static std::optional<LogFolder> open(const std::string& path);
    // Opens and lists the folder `name` in the folder open on `folder`, not
    // through a symbolic link, shown as `path`; nothing when it is not a
    // folder.
    static std::optional<LogFolder> openIn(int folder, const std::string& name,
                                           const std::string& path);

    LogFolder(LogFolder&& other) noexcept;
    LogFolder& operator=(LogFolder&&) = delete;
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;
    ~LogFolder();

    // The errno of a listing that failed part way, or 0.
    int error() const { return error_; }
    const std::vector<std::string>& names() const { return names_; }
    // A name like a log's that is not a log (a link, a folder, a pipe, a
    // device), with what it is, in byte order: a teacher is told of each,
    // since a pupil may have taken a classmate's log name with one.
    struct LeftOut {
        std::string name;
        const char* what;  // "a symbolic link", "a folder", "not a regular file"
    };
    const std::vector<LeftOut>& leftOut() const { return leftOut_; }
    // The path of the log named `name` in it, as messages show it.
    std::string pathOf(const std::string& name) const;

    // A log of the folder, opened to be read.
    struct Opened {
        int fd = -1;            // -1 when it could not be opened
        int error = 0;          // the errno when it could not be opened, or 0
        bool replaced = false;  // no longer a regular file: not opened
        uid_t owner = 0;
    };
    // Opens the log `name` for reading as the listing found it: a regular
    // file, not through a symbolic link (one put in its place since, or a
    // pipe, is not opened, nor waited on).
    Opened openLog(const std::string& name) const;

private:
    LogFolder(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    void list();

    std::string path_;
    int fd_;
    int error_ = 0;
    std::vector<std::string> names_;
    std::vector<LeftOut> leftOut_;
};

// The account that owns a log, when it is not the one its name gives.
struct ForeignOwner {
    std::string login;  // the account the name gives
    std::string owner;  // the owner's login, or "user N" when it has none
};
// The account of a login in the password database, if any.
using UidLookup = std::function<std::optional<uid_t>(const std::string&)>;
std::optional<uid_t> uidOfLogin(const std::string& login);
// The login of the account `uid`, or "user N" when it has none.
std::string loginOfUid(uid_t uid);

// For a log named `name` owned by `owner`: nothing when the login the name
// gives is not one in the password database (`uidOf`, a single lookup), or
// is the owner's.
std::optional<ForeignOwner> foreignOwner(std::string_view name, uid_t owner,
                                         const UidLookup& uidOf = uidOfLogin);

}  // namespace mixdrill
