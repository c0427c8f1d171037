#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "problems/fraction.h"

namespace mixdrill {

// How pictures are drawn, if at all: block characters for a terminal that
// shows UTF-8, '#' and '.' for any other.
enum class Pictures { kNone, kPlain, kBlocks };

// A number to draw: whole bars, then a fraction of its own bottom number,
// which may be a whole or more (7 3/3 after a borrow): each whole of it is
// drawn as a bar split into parts, all filled, so that a borrowed whole is
// seen broken up.
struct Drawn {
    std::int64_t wholes = 0;
    Fraction part;
};

// The bar model of a number, one bar a line, split into as many equal
// parts as the bottom number, the top's parts filled; more than three whole
// bars are written as a count ("9 wholes and", or "9 wholes" with no part),
// and a bottom number above kMostPartsDrawn as a sentence. Each picture but
// a lone bar of a fraction below one ends with its number ("(9 3/4 in
// all)"), on its last bar's line or, where that has no room, below it, so
// that it never runs into the next one. Each line is indented and fits 80
// columns. Nothing for kNone, or for a number below zero.
//
// Several numbers drawn together make one picture: all its bars are the
// same length, every part of a bar as many columns as any other, so that
// equal fractions fill the same length whatever their bottom numbers. When
// no bar of at most 2 * kMostPartsDrawn + 1 columns has room for all the
// bottom numbers of the picture (eighths beside ninths), each number is
// drawn to a length of its own.
std::vector<std::string> pictureLines(Drawn number, Pictures pictures);

// The lines of one picture of several numbers, each ending in a newline.
std::string picturesText(const std::vector<Drawn>& numbers, Pictures pictures);

// A bottom number above this is described, not drawn: its parts would be
// too thin to tell apart, or its bars too long for the line.
inline constexpr std::int32_t kMostPartsDrawn = 32;

// Words of teaching, whole lines, and the numbers drawn after them.
struct Illustrated {
    std::string words;
    std::vector<Drawn> drawn;
};

// The lines a hint or an explanation may take, so that with the verdict
// line and the blank line after it the feedback to one reply is at most 20
// lines, and the problem it answers stays on a screen of 24.
inline constexpr std::size_t kMostTeachingLines = 18;

// The words each followed by its picture, in at most `mostLines` lines when
// the words alone fit: every picture as pictureLines draws it where all
// fit; else shorter, every whole past the first a count ("3 wholes and",
// a borrowed whole still in its parts); else fewer, the last picture (a
// result's) left out first, then the others from the first on.
std::string illustratedText(const std::vector<Illustrated>& parts, Pictures pictures,
                            std::size_t mostLines);

// A fraction drawn as it is written (7/4 as one whole in quarters and 3/4),
// and a mixed number as its wholes and its part.
Drawn asWritten(Fraction fraction);
Drawn asMixed(Fraction value);

}  // namespace mixdrill
