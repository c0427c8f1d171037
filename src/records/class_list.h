#pragma once

#include <string>
#include <variant>
#include <vector>

namespace mixdrill {

// A class list, as a teacher writes it: one learner's name a line, as the
// learner types it, without the blanks at its ends. Blank lines are passed
// over, and a name given twice (as learnerKey folds it) is kept once, in its
// first spelling.
struct ClassList {
    std::vector<std::string> names;  // in the order of the list
};

// Why a class list could not be read: the words after "LIST: ".
struct ClassListError {
    std::string why;
};

// Reads the class list at `path` as a log is read (openLog's rules: only a
// regular file, no link another account could have planted).
std::variant<ClassList, ClassListError> readClassList(const std::string& path);

}  // namespace mixdrill
