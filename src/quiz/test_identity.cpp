#include "quiz/test_identity.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace mixdrill {

std::uint64_t newTestIdentity() {
    std::uint64_t identity = 0;
    ssize_t got = 0;
    do {
        got = getrandom(&identity, sizeof identity, 0);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof identity)) {
        return identity;
    }
    // A kernel or a sandbox without getrandom: the library's own device.
    std::random_device device;
    return std::uint64_t{device()} << 32U | device();
}

}  // namespace mixdrill
