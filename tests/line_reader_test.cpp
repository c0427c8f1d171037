#include "quiz/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mixdrill {
namespace {

std::vector<std::string> allLines(const std::string& input) {
    std::istringstream in(input);
    LineReader reader(in);
    std::vector<std::string> lines;
    while (auto line = reader.readLine()) {
        lines.push_back(*line);
    }
    // Once ended, the input stays ended.
    EXPECT_FALSE(reader.readLine().has_value());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReaderTest, SplitsLinesAndDropsTheirEndings) {
    struct Case {
        std::string input;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"\n\n", {"", ""}},
        {"last line unended", {"last line unended"}},
        {"dos\r\nline\r\n", {"dos", "line"}},
        {"a\rb\n\r\r\n", {"a\rb", "\r"}},
        {"cr at end\r", {"cr at end\r"}},
        {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
    };
    for (const auto& [input, lines] : cases) {
        EXPECT_EQ(allLines(input), lines) << input;
    }
}

TEST(LineReaderTest, KeepsTheFirst255CharactersAndDropsTheRestOfTheLine) {
    const std::string kept(255, 'x');
    struct Case {
        std::string input;
        Lines lines;
    };
    const Case cases[] = {
        {kept + "\n", {kept}},
        {kept + "y\nnext\n", {kept, "next"}},
        {kept + std::string(100000, 'z') + "\n7\n", {kept, "7"}},
        {kept + "\r\nnext\n", {kept, "next"}},
        {kept + "zz\r\n", {kept}},
        {std::string(254, 'x') + "\r\n", {std::string(254, 'x')}},
    };
    for (const auto& [input, lines] : cases) {
        EXPECT_EQ(allLines(input), lines) << input.size() << " characters";
    }
}

}  // namespace
}  // namespace mixdrill
