/*
 * Builds the version notice; only its last two lines go through tr, the rest staying in English.
 */
#include "console/version_text.h"

#include "console/translation.h"

namespace mixdrill {

std::string versionText(std::string_view program) {
    const std::string package = program == "mixdrill" ? "" : " (mixdrill)";
    // Starting from a std::string lets + join the literals and the pointer tr returns.
    return std::string(program) + package +
           " " MIXDRILL_VERSION
           "\n"
           "Copyright (C) " MIXDRILL_YEAR
           " The mixdrill authors.\n"
           "License MIT: <https://opensource.org/license/mit>.\n" +
           tr("This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace mixdrill
