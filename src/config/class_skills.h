#pragma once

#include <vector>

#include "config/config_file.h"
#include "problems/vocabulary.h"

namespace mixdrill {

// The skills the drill's configuration files set practice to work on now
// (practice-skills), for the summariser to mark as the class's; none when
// no file names any, or when a file cannot be read or holds a faulty line
// (the drill says which, and the summary marks nothing rather than guess).
// A "%u" in a log's name is read as it is for any account.
std::vector<Skill> configuredClassSkills(const std::vector<ConfigFile>& files);

}  // namespace mixdrill
