#pragma once

#include <string>

namespace mixdrill {

// The words the C library gives for an errno value ("Permission denied"):
// the one place they are looked up, for every reason a message gives.
std::string errorText(int error);

}  // namespace mixdrill
