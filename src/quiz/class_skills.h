#pragma once

#include <vector>

#include "problems/vocabulary.h"
#include "quiz/config_file.h"

namespace mixdrill {

// The skills the drill's configuration files set practice to work on now
// (practice-skills), for the summariser to mark as the class's; none when
// no file names any, or when a file cannot be read or holds a faulty line
// (the drill says which, and the summary marks nothing rather than guess).
std::vector<Skill> configuredClassSkills(const std::vector<ConfigFile>& files);

}  // namespace mixdrill
