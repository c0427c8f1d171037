/*
 * Copies strerror's words into a string the caller owns.
 */
#include "console/error_text.h"

#include <cstring>

namespace mixdrill {

std::string errorText(int error) {
    return std::strerror(error);
}

}  // namespace mixdrill
