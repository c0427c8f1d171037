#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "problems/mastery.h"

namespace mixdrill {

// What `mixdrill --levels` shows a learner of their own levels, in words a
// ten-year-old reads: a line for each skill, in the order of kAllSkills,
// with its level ("kept" for a skill mastered and held on a later day's
// check), when a mastered skill comes back for its check (`today` and the
// due day as days since 1970-01-01), and for a skill the learner is stuck
// on, kindly, what will help. Broken between words into lines of at most
// `width` columns. `name` is shown as it is given (made safe already).
std::string levelsText(std::string_view name, const SkillLevels& levels, std::int64_t today,
                       std::size_t width);

}  // namespace mixdrill
