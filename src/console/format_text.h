#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mixdrill {

// printf-style formatting into a string of any length. The format is always
// one of the program's own literals; what the learner typed only ever goes
// in as an argument.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

// Whether `translated` may stand for `english` as a printf format: when
// every % of `english` begins a conversion (or it has none), the
// translation's conversions must be the same, in the same order or numbered
// ("%2$s ... %1$d") each as the English one of that number. A text with a
// % that begins none (a template with named numbers, a strftime format) is
// no printf format, and may be translated in any way.
bool keepsConversions(std::string_view english, std::string_view translated);

// "1 learner", "2 learners".
std::string countText(std::size_t count, std::string_view noun);

}  // namespace mixdrill
