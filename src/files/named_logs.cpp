/*
 * Turns the paths a user names into logs to read, each a file or a folder listed at once.
 * openNamedLogs opens folders only and leaves files for later, while openPupilLog opens the file
 * itself or records why it is refused. logPaths then flattens either result into single paths.
 */
#include "files/named_logs.h"

#include <cerrno>
#include <utility>

#include "console/error_text.h"

namespace mixdrill {

std::vector<NamedLog> openNamedLogs(const std::vector<std::string>& files) {
    std::vector<NamedLog> named;
    named.reserve(files.size());
    for (const std::string& path : files) {
        named.push_back(
            {path, path == "-" ? std::nullopt : LogFolder::open(path), FileDescriptor(), {}});
    }
    return named;
}

NamedLog openPupilLog(const std::string& path) {
    NamedLog named;
    named.path = path;
    OpenedLog opened = openLog(path, LogAccess::kRead);
    if (opened.file.fd() >= 0) {
        named.file = std::move(opened.file);
        return named;
    }
    if (opened.absent) {
        named.refusal = errorText(ENOENT);
        return named;
    }
    // A folder is refused for this one reason too, so it alone leads on to the folder attempt; any
    // other is final.
    if (opened.why != kNotARegularFile) {
        named.refusal = std::move(opened.why);
        return named;
    }
    // Not a file: a folder, when it is one reached by the same rules.
    const PlaceReached place = reachPlace(path);
    if (place.refusal) {
        named.refusal = *place.refusal;
    } else if (place.folder.fd() < 0) {
        named.refusal = errorText(place.error);
    } else if (auto folder = LogFolder::openIn(place.folder.fd(), place.name, path)) {
        // Opened by name within the folder already reached, so that path is not walked a second
        // time.
        return {path, std::move(folder), FileDescriptor(), {}};
    } else {
        named.refusal = kNotARegularFile;
    }
    return named;
}

std::vector<std::string> logPaths(const std::vector<NamedLog>& named) {
    std::vector<std::string> paths;
    for (const NamedLog& log : named) {
        if (!log.folder) {
            paths.push_back(log.path);
            continue;
        }
        // A folder without logs adds no path.
        for (const std::string& name : log.folder->names()) {
            paths.push_back(log.folder->pathOf(name));
        }
    }
    return paths;
}

}  // namespace mixdrill
