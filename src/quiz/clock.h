#pragma once

#include <ctime>

namespace mixdrill {

// The calendar clock, in whole seconds. The drill reads the system's; a test
// sets the time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() = 0;
};

}  // namespace mixdrill
