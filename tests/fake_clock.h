#pragma once

#include <ctime>
#include <vector>

#include "quiz/clock.h"

namespace mixdrill::testing {

// Gives the readings it was set to, in order, then repeats the last one.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::vector<std::time_t> readings) : readings_(std::move(readings)) {}

    std::time_t now() override {
        const std::time_t reading = readings_.at(next_);
        if (next_ + 1 < readings_.size()) {
            ++next_;
        }
        return reading;
    }

private:
    std::vector<std::time_t> readings_;
    std::size_t next_ = 0;
};

}  // namespace mixdrill::testing
