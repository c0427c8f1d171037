#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mixdrill {

// The login of the account that owns a file ("user N" for an account with
// no login, "unknown" when the file's owner could not be told), looked up
// the first time it is asked for: most summaries never show it, and the
// lookup (the account database, through the name services) costs a run
// more than reading a small log.
class OwnerLogin {
public:
    explicit OwnerLogin(std::optional<uid_t> owner) : owner_(owner) {}
    const std::string& text() const;

private:
    std::optional<uid_t> owner_;
    mutable std::optional<std::string> login_;
};

// A file that tests or answers were read from, as the messages name it, and
// its owner's login: a test forged in a pupil's own log shows as coming from
// that pupil's file.
struct LogSource {
    std::string path;
    const OwnerLogin* owner = nullptr;
};

// Every file read, in the order read; each account's login is looked up
// once at most, however many files it owns.
class LogSources {
public:
    using Index = std::uint32_t;
    static constexpr Index kNone = std::numeric_limits<Index>::max();

    LogSources() = default;
    // Its sources point into it: moved, never copied.
    LogSources(const LogSources&) = delete;
    LogSources& operator=(const LogSources&) = delete;
    LogSources(LogSources&&) = default;
    LogSources& operator=(LogSources&&) = default;
    ~LogSources() = default;

    // The file at `path`, owned by `owner`, about to be read.
    Index add(std::string path, std::optional<uid_t> owner);
    const LogSource& at(Index source) const { return sources_.at(source); }

private:
    std::vector<LogSource> sources_;
    // By owner, none for an owner that could not be told; a map's entries
    // stay where they are, so that sources_ may point at them.
    std::map<std::optional<uid_t>, OwnerLogin> logins_;
};

// The files one learner's tests and answers came from, each once, in the
// order read: their own logs and a class-wide one, seldom more. Past kKept,
// the others are only counted.
class LearnerSources {
public:
    static constexpr std::size_t kKept = 8;

    // A test or answer from `source`; the logs are read one after another,
    // so a learner's lines run in streaks of one file.
    void add(LogSources::Index source) {
        if (source != last_) {
            addAnother(source);
        }
    }
    const std::vector<LogSources::Index>& kept() const { return kept_; }
    // The files past the kKept kept.
    std::int64_t others() const { return others_; }

private:
    void addAnother(LogSources::Index source);

    std::vector<LogSources::Index> kept_;
    LogSources::Index last_ = LogSources::kNone;
    std::int64_t others_ = 0;
};

}  // namespace mixdrill
