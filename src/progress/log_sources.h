#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace mixdrill {

// A file that tests or answers were read from, as the messages name it, and
// the login of the account that owns it ("user N" for an account with no
// login, "unknown" when the file's owner could not be told): a test forged in a pupil's own log
// shows as coming from that pupil's file.
struct LogSource {
    std::string path;
    std::string owner;
};

// Every file read, in the order read; each account's login is looked up
// once, however many files it owns.
class LogSources {
public:
    using Index = std::uint32_t;
    static constexpr Index kNone = std::numeric_limits<Index>::max();

    // The file at `path`, owned by `owner`, about to be read.
    Index add(std::string path, std::optional<uid_t> owner);
    const LogSource& at(Index source) const { return sources_.at(source); }

private:
    const std::string& loginOf(uid_t owner);

    std::vector<LogSource> sources_;
    std::unordered_map<uid_t, std::string> logins_;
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
