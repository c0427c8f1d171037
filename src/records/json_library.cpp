// The JSON reader's library, loaded the first time a per-problem log is read
// or written rather than at every start. It brings the shared C++ runtime
// with it, and loading the two costs a run that reads no such log (the
// drill's start, the records summary) more than linking the runtime in
// saves. Built only where the runtime is linked in (see CMakeLists.txt).
//
// The programs reach the library through one function: all else they use
// of it is in its header and calls through the implementation it returns.

#include <dlfcn.h>
#include <simdjson.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace simdjson {
namespace {

using ActiveImplementation = internal::atomic_ptr<const implementation>& (*)();

ActiveImplementation loadActiveImplementation() {
    void* library = dlopen(MIXDRILL_JSON_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // The library's name for get_active_implementation(), as its compiler
    // wrote it.
    void* found =
        library != nullptr ? dlsym(library, "_ZN8simdjson25get_active_implementationEv") : nullptr;
    if (found == nullptr) {
        // As the dynamic loader would have ended the program at its start.
        const char* why = dlerror();
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name,
                     why != nullptr ? why : MIXDRILL_JSON_LIBRARY);
        std::_Exit(127);
    }
    return reinterpret_cast<ActiveImplementation>(found);
}

}  // namespace

internal::atomic_ptr<const implementation>& get_active_implementation() {
    static const ActiveImplementation loaded = loadActiveImplementation();
    return loaded();
}

// As the library defines it.
bool validate_utf8(const char* buf, size_t len) noexcept {
    return get_active_implementation()->validate_utf8(buf, len);
}

}  // namespace simdjson
