/*
 * Feeds text through the reader line by line and checks what comes out: where lines end, how much
 * of a long one is kept, and what happens when the input stops or fails. Most tests go through one
 * helper that reads to the end and then asks once more. The last test uses a stream buffer that
 * throws instead of ending.
 */
#include "quiz/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mixdrill {
namespace {

// Reads until the reader gives no value; an empty line is still a value, so "\n\n" yields two
// empty strings.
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
    // Only a single \r right before the \n belongs to the ending, so "\r\r\n" leaves one \r. The
    // NUL case passes its length, 9, because a plain literal would stop at the NUL.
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
    // The limit applies to the text without its ending: 255 characters and "\r\n" come back whole.
    // What is cut off is read away up to the \n, so "next" is still the following line.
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

TEST(LineReaderTest, NeverCutsAUtf8CharacterInTwo) {
    const std::string e = "\xC3\xA9";         // é, two bytes
    const std::string euro = "\xE2\x82\xAC";  // €, three bytes
    std::string twoHundredE;
    for (int i = 0; i < 200; ++i) {
        twoHundredE += e;
    }
    std::string eEnding255;  // 253 x, then é: fits exactly
    eEnding255 = std::string(253, 'x') + e;
    struct Case {
        std::string input;
        std::string kept;
    };
    // The 200 é are 400 bytes, and a cut at 255 would split the 128th, so 127 of them, 254 bytes,
    // stay. A euro sign after 252 x ends exactly at 255 and is kept; after 253 it would reach 256
    // and is dropped whole.
    const Case cases[] = {
        {twoHundredE + "\n", twoHundredE.substr(0, 254)},
        {eEnding255 + "y\n", eEnding255},
        {std::string(254, 'x') + euro + "\n", std::string(254, 'x')},
        {std::string(253, 'x') + euro + "\n", std::string(253, 'x')},
        {std::string(252, 'x') + euro + "\n", std::string(252, 'x') + euro},
        // Bytes that are not UTF-8 are cut at 255 as they come.
        {std::string(254, 'x') + "\xFF\x80\x80\n", std::string(254, 'x') + "\xFF"},
        {std::string(255, '\x80') + "\x80\n", std::string(255, '\x80')},
    };
    for (const auto& [input, kept] : cases) {
        EXPECT_EQ(allLines(input), Lines{kept}) << input.size() << " bytes";
    }
}

// Hands out its text, then fails the way a file buffer does on a read error.
class FailingBuffer : public std::streambuf {
public:
    // The read pointers go straight into text_, so they are set only after the text has moved in.
    // Once it is used up, the next read calls underflow.
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

TEST(LineReaderTest, AFailedReadEndsTheInput) {
    FailingBuffer buffer("Ada\n1 1/2\nunfinished");
    std::istream in(&buffer);
    LineReader reader(in);
    EXPECT_EQ(reader.readLine(), "Ada");
    EXPECT_EQ(reader.readLine(), "1 1/2");
    // The failure comes before a line end, so "unfinished" is not handed out, unlike a last line
    // that simply ends without one.
    EXPECT_EQ(reader.readLine(), std::nullopt);
    EXPECT_EQ(reader.readLine(), std::nullopt);
}

}  // namespace
}  // namespace mixdrill
