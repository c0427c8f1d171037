#pragma once

#include <string>
#include <string_view>

namespace mixdrill {

// What --version prints, in the usual form: the program, its package (when
// the name differs) and version, then the copyright and licence lines.
std::string versionText(std::string_view program);

}  // namespace mixdrill
