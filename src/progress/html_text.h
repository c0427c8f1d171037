#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mixdrill {

// Text from a log as HTML text or attribute value: anything a terminal
// would act on shown as \xNN, then the markup characters escaped.
std::string html(std::string_view raw);

// Names as HTML, separated by commas; "none" when there are none.
std::string htmlNamesOrNone(const std::vector<std::string>& names);

}  // namespace mixdrill
