#include "quiz/bar_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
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
        // A fraction of a whole or more: each whole of it split into parts.
        {{0, {7, 4}},
         {"    |###########|###########|###########|###########|  4/4",
          "    |###########|###########|###########|...........|  3/4  (7/4 in all)"}},
        // A mixed number: its wholes, then its part.
        {{2, {1, 3}},
         {whole, whole,
          "    |###############|...............|...............|  1/3  (2 1/3 in all)"}},
        {{3, {0, 1}}, {whole, whole, whole + "  (3 in all)"}},
        // The borrowed whole, broken into its parts, after the wholes left.
        {{2, {5, 4}},
         {whole, whole, "    |###########|###########|###########|###########|  4/4",
          "    |###########|...........|...........|...........|  1/4  (2 5/4 in all)"}},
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
        // Past 24 parts, a sentence.
        {{0, {3, 25}}, {"    (3 of 25 equal parts: too many parts to draw.)"}},
        {{2, {1, 30}}, {"    (2 wholes and 1 of 30 equal parts: too many parts to draw.)"}},
        {{0, {31, 30}}, {"    (1 whole and 1 of 30 equal parts: too many parts to draw.)"}},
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

// Where the filled parts of a bar end: the column of the first part left
// empty's edge, or the bar's end.
std::size_t fillEnd(const std::string& line) {
    const std::size_t empty = line.find('.');
    return empty == std::string::npos ? line.rfind('|') : line.rfind('|', empty);
}

TEST(BarPictureTest, EqualFractionsFillTheSameLengthAndEveryLineFits) {
    for (std::int32_t bottom = 1; bottom <= kMostPartsDrawn; ++bottom) {
        for (std::int32_t top = 0; top <= bottom; ++top) {
            const Lines lines = pictureLines({0, {top, bottom}}, Pictures::kPlain);
            ASSERT_EQ(lines.size(), 1U);
            const std::int32_t divisor = std::max(1, std::gcd(top, bottom));
            const Lines lowest =
                pictureLines({0, {top / divisor, bottom / divisor}}, Pictures::kPlain);
            EXPECT_EQ(fillEnd(lines[0]), fillEnd(lowest[0])) << top << "/" << bottom;
            // One edge a part, and an edge at each end.
            EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '|'), bottom + 1) << lines[0];
        }
    }
    // The widest numbers the drill can show: 99 + 99 with a part of 23/24.
    for (const Drawn number :
         {Drawn{198, {23, 24}}, Drawn{197, {47, 24}}, Drawn{0, {4775, 24}}, Drawn{2, {47, 24}}}) {
        for (const std::string& line : pictureLines(number, Pictures::kPlain)) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
}

}  // namespace
}  // namespace mixdrill
