/*
 * Hands the page's path and writer to writeOutputFile, returning its outcome unchanged.
 */
#include "progress/page_file.h"

namespace mixdrill {

PageOutcome writePageFile(const std::string& page, const PageWriter& writePage) {
    return writeOutputFile(page, writePage);
}

}  // namespace mixdrill
