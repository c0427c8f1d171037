#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace mixdrill::testing {

// Character widths come from the C library, which takes them from the
// locale: a test that lines up wide or combining characters runs in UTF-8.
class Utf8LocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_CTYPE, nullptr);
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace mixdrill::testing
