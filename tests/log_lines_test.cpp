/*
 * Checks how a log is cut into lines from an open descriptor. Most cases go through a helper that
 * writes the content to a temporary file and gathers lines until next() returns nothing. The
 * caller opens and closes the descriptor, and asks error() after the last line, since an empty
 * result alone does not tell the end of the file from a failed read.
 */
#include "records/log_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace mixdrill {
namespace {

struct Line {
    std::string text;
    bool overlong;
    friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> linesOf(const std::string& content) {
    testing::TempDir dir;
    const auto path = dir.path() / "log";
    std::ofstream(path, std::ios::binary) << content;
    const int fd = open(path.c_str(), O_RDONLY);
    LogLines lines(fd);
    std::vector<Line> all;
    while (const auto line = lines.next()) {
        all.push_back({std::string(line->text), line->overlong});
    }
    EXPECT_EQ(lines.error(), 0);
    close(fd);
    return all;
}

TEST(LogLinesTest, SplitsLinesEndingInLfOrCrLf) {
    struct Case {
        std::string content;
        std::vector<Line> lines;
    };
    // A carriage return goes only when it stands right before the line feed, so a\rb stays whole.
    // The text with a NUL is given its length, 10, because a plain literal would end at the NUL.
    const Case cases[] = {
        {"", {}},
        {"a\nb\n", {{"a", false}, {"b", false}}},
        {"a\r\nb\r\n", {{"a", false}, {"b", false}}},
        {"a\rb\n\n", {{"a\rb", false}, {"", false}}},
        {"no ending", {{"no ending", false}}},
        {std::string("nul\0in it\n", 10), {{std::string("nul\0in it", 9), false}}},
    };
    for (const auto& [content, lines] : cases) {
        EXPECT_EQ(linesOf(content), lines) << content;
    }
}

TEST(LogLinesTest, KeepsLinesWholeAcrossBlocksAndDropsOverlongOnes) {
    // Lines of 1000 bytes straddle every block boundary somewhere.
    const std::string line(999, 'x');
    std::string content;
    for (int i = 0; i < 3000; ++i) {
        content += line + "\n";
    }
    // The carriage return does not count towards the limit: kMaxLine bytes before \r\n are kept,
    // one byte more is overlong. An overlong line still takes its place, with empty text, and the
    // line after it is read intact.
    const std::string longest(LogLines::kMaxLine, 'w');
    content += longest + "\r\n" + std::string(LogLines::kMaxLine + 1, 'y') + "\nafter\n" +
               std::string(std::size_t{3} << 20, 'z');

    const std::vector<Line> lines = linesOf(content);
    // 3000 short lines, then the longest, the overlong, "after" and the unended 3 MiB tail; the
    // indexing below relies on this count.
    ASSERT_EQ(lines.size(), 3004U);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(lines[i] == (Line{line, false})) << i;
    }
    EXPECT_TRUE(lines[3000] == (Line{longest, false}));
    EXPECT_TRUE(lines[3001] == (Line{"", true}));
    EXPECT_TRUE(lines[3002] == (Line{"after", false}));
    EXPECT_TRUE(lines[3003] == (Line{"", true}));
}

// A writer appending in a loop would otherwise keep the reader reading for
// as long as it likes: what comes after the reading began is left out.
TEST(LogLinesTest, ReadsAFileOnlyUpToItsSizeWhenReadingBegan) {
    testing::TempDir dir;
    const auto path = dir.path() / "log";
    std::ofstream(path, std::ios::binary) << "first\nsecond\n";
    const int fd = open(path.c_str(), O_RDONLY);
    LogLines lines(fd);
    // The append falls between making the reader and the first next(), so the limit must already
    // be the 13 bytes written above.
    std::ofstream(path, std::ios::binary | std::ios::app)
        << std::string(3 << 20, 'x') << "\nlate\n";
    std::vector<std::string> read;
    while (const auto line = lines.next()) {
        read.emplace_back(line->text);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(lines.error(), 0);
    close(fd);
}

TEST(LogLinesTest, ReportsAFailedRead) {
    testing::TempDir dir;
    // A directory opens read-only without complaint, and only reading from it fails, with EISDIR.
    const int fd = open(dir.path().c_str(), O_RDONLY);
    LogLines lines(fd);
    EXPECT_FALSE(lines.next().has_value());
    EXPECT_EQ(lines.error(), EISDIR);
    close(fd);
}

}  // namespace
}  // namespace mixdrill
