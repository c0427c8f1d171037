#pragma once

#include <locale.h>

namespace mixdrill::testing {

// Whether the C library has the locale `name` ("de_DE.UTF-8"): a test of a
// language skips where its locale is not made.
inline bool localeInstalled(const char* name) {
    const locale_t probe = newlocale(LC_ALL_MASK, name, nullptr);
    if (probe == nullptr) {
        return false;
    }
    freelocale(probe);
    return true;
}

}  // namespace mixdrill::testing
