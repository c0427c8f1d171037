#include "progress/log_sources.h"

#include <algorithm>

#include "files/log_folder.h"

namespace mixdrill {

LogSources::Index LogSources::add(std::string path, std::optional<uid_t> owner) {
    sources_.push_back({std::move(path), owner ? loginOf(*owner) : std::string("unknown")});
    return static_cast<Index>(sources_.size() - 1);
}

const std::string& LogSources::loginOf(uid_t owner) {
    auto login = logins_.find(owner);
    if (login == logins_.end()) {
        login = logins_.emplace(owner, loginOfUid(owner)).first;
    }
    return login->second;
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
