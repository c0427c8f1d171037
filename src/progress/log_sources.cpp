#include "progress/log_sources.h"

#include <algorithm>
#include <cerrno>

#include "files/log_folder.h"

namespace mixdrill {

const std::string& OwnerLogin::text() const {
    if (!login_) {
        // Asked for while an output is written, whose failure is then told
        // by errno: the name services' own failures leave it as it was.
        const int writing = errno;
        login_ = owner_ ? loginOfUid(*owner_) : std::string("unknown");
        errno = writing;
    }
    return *login_;
}

LogSources::Index LogSources::add(std::string path, std::optional<uid_t> owner) {
    const OwnerLogin& login = logins_.try_emplace(owner, owner).first->second;
    sources_.push_back({std::move(path), &login});
    return static_cast<Index>(sources_.size() - 1);
}

void LearnerSources::addAnother(LogSources::Index source) {
    last_ = source;
    if (source == LogSources::kNone ||
        std::find(kept_.begin(), kept_.end(), source) != kept_.end()) {
        return;
    }
    // A file past those kept is not met again once the next is read.
    if (kept_.size() < kKept) {
        kept_.push_back(source);
    } else {
        ++others_;
    }
}

}  // namespace mixdrill
