#include "records/class_list.h"

#include <string_view>
#include <unordered_set>

#include "console/error_text.h"
#include "console/named_text.h"
#include "console/translation.h"
#include "files/file_open.h"
#include "files/read_bound.h"
#include "records/learner_name.h"
#include "records/log_lines.h"

namespace mixdrill {
namespace {

// Past the names of any school's pupils, one a line.
constexpr std::int64_t kLargestClassList = std::int64_t{64} << 20;

// A line's name, without the blanks (spaces and tabs) at its ends, which
// would only push it out of line where it is shown.
std::string_view nameOf(std::string_view line) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

// Adds a line's name to the list, unless it is blank or there already.
void addName(std::string_view line, ClassList& list, std::unordered_set<std::string>& keys) {
    std::string key = learnerKey(line);
    if (key.empty() || !keys.insert(std::move(key)).second) {
        return;
    }
    list.names.emplace_back(nameOf(line));
}

}  // namespace

std::variant<ClassList, ClassListError> readClassList(const std::string& path) {
    const OpenedLog opened = openLog(path, LogAccess::kRead);
    if (opened.file.fd() < 0) {
        // The file layer's reason ("not a regular file") in the reader's
        // language, as the rest of the message is.
        return ClassListError{opened.absent ? errorText(ENOENT) : translatedWord(opened.why)};
    }
    if (const auto why = whyNotToRead(opened.file.fd(), kLargestClassList)) {
        return ClassListError{*why};
    }
    ClassList list;
    std::unordered_set<std::string> keys;
    LogLines lines(opened.file.fd());
    std::size_t number = 0;
    while (const auto line = lines.next()) {
        ++number;
        if (line->overlong) {
            return ClassListError{fillNamed(tr("line {line} is far too long for a name"),
                                            {{"line", std::to_string(number)}})};
        }
        addName(line->text, list, keys);
    }
    if (lines.error() != 0) {
        return ClassListError{errorText(lines.error())};
    }
    return list;
}

}  // namespace mixdrill
