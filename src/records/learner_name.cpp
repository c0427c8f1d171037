/*
 * Matches names by reducing each to a normal form and comparing the results.
 */
#include "records/learner_name.h"

#include "console/ascii.h"

namespace mixdrill {
namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool sameLearner(std::string_view a, std::string_view b) {
    return learnerKey(a) == learnerKey(b);
}

std::string learnerKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    bool blankBefore = false;
    for (const char c : name) {
        if (isBlank(c)) {
            blankBefore = true;
            continue;
        }
        // A space is written only once a visible byte follows, which drops blanks at the end; the
        // empty-key test drops those at the start. " Ann  LEE " becomes "ann lee".
        if (blankBefore && !key.empty()) {
            key.push_back(' ');
        }
        blankBefore = false;
        key.push_back(lowerAscii(c));
    }
    return key;
}

}  // namespace mixdrill
