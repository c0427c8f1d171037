#pragma once

namespace mixdrill {

// Where a problem takes its chance from: each draw yields 0 to 32767. The
// drill draws from its RandomSource; a test can script the draws instead.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual int draw() = 0;
};

}  // namespace mixdrill
