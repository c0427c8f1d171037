#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "problems/draw_source.h"

namespace mixdrill::testing {

// Hands out the draws it was given, in order, and counts them.
class ScriptedDraws final : public DrawSource {
public:
    explicit ScriptedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}

    int draw() override {
        if (next_ >= draws_.size()) {
            throw std::logic_error("more draws than scripted");
        }
        return draws_[next_++];
    }

    std::size_t used() const { return next_; }

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

}  // namespace mixdrill::testing
