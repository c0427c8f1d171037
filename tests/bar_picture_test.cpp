#include "quiz/bar_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace mixdrill {
namespace {

using Lines = std::vector<std::string>;

TEST(BarPictureTest, DrawsEachNumberAsBarsOfOneLength) {
    const std::string whole = "    |###############################################|  1";
    struct Case {
        Drawn number;
        Lines lines;
    };
    const Case cases[] = {
        {{0, {1, 2}}, {"    |#######################|.......................|  1/2"}},
        {{0, {3, 6}}, {"    |#######|#######|#######|.......|.......|.......|  3/6"}},
        {{0, {5, 24}}, {"    |#|#|#|#|#|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|  5/24"}},
        {{0, {0, 4}}, {"    |...........|...........|...........|...........|  0/4"}},
        // Fifths: as long as a bar of five equal parts near 49 columns is.
        {{0, {2, 5}}, {"    |########|########|........|........|........|  2/5"}},
        // A fraction of a whole or more: each whole of it split into parts.
        {{0, {7, 4}},
         {"    |###########|###########|###########|###########|  4/4",
          "    |###########|###########|###########|...........|  3/4  (7/4 in all)"}},
        // A mixed number: its wholes, then its part.
        {{2, {1, 3}},
         {whole, whole,
          "    |###############|...............|...............|  1/3  (2 1/3 in all)"}},
        {{3, {0, 1}}, {whole, whole, whole + "  (3 in all)"}},
        // The borrowed whole, broken into its parts, after the wholes left;
        // three wholes are drawn, as the manual counts only more than three.
        {{2, {5, 4}},
         {whole, whole, "    |###########|###########|###########|###########|  4/4",
          "    |###########|...........|...........|...........|  1/4  (2 5/4 in all)"}},
        {{3, {3, 3}},
         {whole, whole, whole,
          "    |###############|###############|###############|  3/3  (3 3/3 in all)"}},
        {{2, {8, 4}},
         {whole, whole, "    |###########|###########|###########|###########|  4/4",
          "    |###########|###########|###########|###########|  4/4  (2 8/4 in all)"}},
        // More than three wholes are counted; a borrowed whole is still drawn.
        {{9, {3, 4}},
         {"    9 wholes and",
          "    |###########|###########|###########|...........|  3/4  (9 3/4 in all)"}},
        {{7, {3, 3}},
         {"    7 wholes and",
          "    |###############|###############|###############|  3/3  (7 3/3 in all)"}},
        {{0, {14, 3}},
         {"    4 wholes and",
          "    |###############|###############|...............|  2/3  (14/3 in all)"}},
        // A count alone names its number: no "and", and nothing to read on into.
        {{0, {8, 1}}, {"    8 wholes  (8/1 in all)"}},
        {{8, {0, 1}}, {"    8 wholes  (8 in all)"}},
        {{10, {0, 3}}, {"    10 wholes  (10 in all)"}},
        {{0, {48, 8}}, {"    6 wholes  (48/8 in all)"}},
        {{5, {8, 4}},
         {"    5 wholes and", "    |###########|###########|###########|###########|  4/4",
          "    |###########|###########|###########|###########|  4/4  (5 8/4 in all)"}},
        // Up to 32 parts drawn, two columns a part; the number in all goes
        // below a bar that leaves it no room.
        {{0, {3, 30}}, {"    |#|#|#|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|  3/30"}},
        {{2, {1, 30}},
         {"    |###########################################################|  1",
          "    |###########################################################|  1",
          "    |#|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|.|  1/30",
          "    (2 1/30 in all)"}},
        // Past 32 parts, a sentence.
        {{0, {3, 33}}, {"    (3 of 33 equal parts: too many parts to draw.)"}},
        {{2, {1, 40}}, {"    (2 wholes and 1 of 40 equal parts: too many parts to draw.)"}},
        {{0, {41, 40}}, {"    (1 whole and 1 of 40 equal parts: too many parts to draw.)"}},
        // Nothing for a number below zero.
        {{0, {-1, 2}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureLines(c.number, Pictures::kPlain), c.lines)
            << c.number.wholes << " " << c.number.part.numerator << "/"
            << c.number.part.denominator;
    }
    EXPECT_EQ(pictureLines({0, {1, 2}}, Pictures::kNone), Lines{});
}

TEST(BarPictureTest, BlocksInPlaceOfPlainCharacters) {
    std::string bar = "    ";
    for (int column = 0; column < 49; ++column) {
        bar += column == 0 || column == 16 || column == 32 || column == 48 ? "\u2502"
               : column < 16                                               ? "\u2588"
                                                                           : "\u2591";
    }
    EXPECT_EQ(pictureLines({0, {1, 3}}, Pictures::kBlocks), Lines{bar + "  1/3"});
}

// A bar of a picture, read back: its columns, the columns of each of its
// parts (an edge and what follows up to the next), and where its fill ends.
struct ReadBar {
    std::size_t columns = 0;
    std::vector<std::size_t> parts;
    std::size_t fillEnd = 0;
};

ReadBar readBar(const std::string& line) {
    const std::size_t start = line.find('|');
    const std::size_t end = line.find(' ', start);
    const std::string bar = line.substr(start, end - start);
    ReadBar read{.columns = bar.size(), .parts = {}, .fillEnd = 0};
    for (std::size_t edge = 0, next = bar.find('|', 1); next != std::string::npos;
         edge = next, next = bar.find('|', next + 1)) {
        read.parts.push_back(next - edge);
    }
    const std::size_t empty = bar.find('.');
    read.fillEnd = empty == std::string::npos ? bar.size() : bar.rfind('|', empty);
    return read;
}

Lines barLines(const std::string& text) {
    Lines bars;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80U) << line;
        if (line.starts_with("    |")) {
            bars.push_back(line);
        }
    }
    return bars;
}

// Every fraction beside itself over each multiple of its bottom number up
// to 32, as the working draws a number and its rewriting: each part of a
// bar as wide as the others, every bar of the picture as long, and equal
// fractions filled to the same column.
TEST(BarPictureTest, EveryPartOfAPictureIsEqualAndEqualFractionsFillAlike) {
    int pictures = 0;
    for (std::int64_t bottom = 1; bottom <= kMostPartsDrawn; ++bottom) {
        for (std::int64_t common = bottom; common <= kMostPartsDrawn; common += bottom) {
            for (std::int64_t top = 0; top <= 2 * bottom; ++top) {
                const Fraction fraction{top, bottom};
                const Fraction over{top * (common / bottom), common};
                const Lines bars = barLines(
                    picturesText({asWritten(fraction), asWritten(over)}, Pictures::kPlain));
                ASSERT_FALSE(bars.empty());
                const std::size_t columns = readBar(bars.front()).columns;
                for (const std::string& line : bars) {
                    const ReadBar read = readBar(line);
                    EXPECT_EQ(read.columns, columns) << line;
                    ASSERT_FALSE(read.parts.empty()) << line;
                    EXPECT_GE(read.parts.front(), 2U) << line;
                    EXPECT_EQ(std::count(read.parts.begin(), read.parts.end(), read.parts.front()),
                              static_cast<std::ptrdiff_t>(read.parts.size()))
                        << line;
                }
                EXPECT_EQ(readBar(bars.back()).fillEnd, readBar(bars[bars.size() / 2 - 1]).fillEnd)
                    << top << "/" << bottom << " over " << common;
                ++pictures;
            }
        }
    }
    EXPECT_GT(pictures, 1000);
}

TEST(BarPictureTest, EveryLineFitsEvenForTheWidestNumbers) {
    // The widest numbers the drill can show: 99 + 99 with a part of 31/32.
    for (const Drawn number : {Drawn{198, {31, 32}}, Drawn{197, {63, 32}}, Drawn{0, {6367, 32}},
                               Drawn{2, {63, 32}}, Drawn{198, {97, 99}}}) {
        for (const std::string& line : pictureLines(number, Pictures::kPlain)) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
    // Bottom numbers no one bar of at most 65 columns has room for: each
    // number drawn to its own length, still in equal parts.
    const Lines bars = barLines(picturesText({{0, {1, 8}}, {0, {1, 9}}}, Pictures::kPlain));
    ASSERT_EQ(bars.size(), 2U);
    for (const std::string& line : bars) {
        const ReadBar read = readBar(line);
        EXPECT_EQ(std::count(read.parts.begin(), read.parts.end(), read.parts.front()),
                  static_cast<std::ptrdiff_t>(read.parts.size()))
            << line;
    }
}

}  // namespace
}  // namespace mixdrill
