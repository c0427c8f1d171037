#pragma once

#include <string>

#include "files/file_identity.h"
#include "files/output_file.h"

namespace mixdrill {

// How writing the page went.
using PageFailure = OutputFailure;
using PageOutcome = OutputOutcome;

// Writes the page that `writePage` writes to `page`, as writeOutputFile
// writes a file.
using PageWriter = OutputWriter;
PageOutcome writePageFile(const std::string& page, const PageWriter& writePage);

}  // namespace mixdrill
