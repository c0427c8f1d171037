#include "quiz/bar_picture.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "console/named_text.h"
#include "console/translation.h"
#include "problems/fraction.h"

namespace mixdrill {
namespace {

// The columns a bar aims at, its ends included: the bars of a picture are
// as near it as a length of equal parts for all their bottom numbers allows.
constexpr std::int64_t kBarColumns = 49;
// The longest bar: two columns a part (its edge and one filled or empty)
// for kMostPartsDrawn parts, and the edge that closes it.
constexpr std::int64_t kLongestBar = 2 * kMostPartsDrawn + 1;
constexpr std::int64_t kMostBarsDrawn = 3;
constexpr std::size_t kWidest = 80;
constexpr std::string_view kIndent = "    ";

struct Glyphs {
    std::string_view edge;
    std::string_view filled;
    std::string_view empty;
};

Glyphs glyphsFor(Pictures pictures) {
    if (pictures == Pictures::kBlocks) {
        return {"\u2502", "\u2588", "\u2591"};
    }
    return {"|", "#", "."};
}

// How long the bars of one picture are: a whole is `units` columns, a
// multiple of every bottom number the picture draws, and the edge that
// closes a bar one more.
struct Scale {
    std::int64_t units = 0;
};

// The scale that gives every part of every bottom number at least two
// columns (its edge and one more), the bars as near kBarColumns as that
// allows; none when no bar of that scale fits kLongestBar.
std::optional<Scale> scaleFor(const std::vector<std::int64_t>& bottoms) {
    std::int64_t common = 1;
    std::int64_t largest = 1;
    for (const std::int64_t bottom : bottoms) {
        common = commonMultiple(common, bottom);
        largest = std::max(largest, bottom);
        if (common > kLongestBar) {
            return std::nullopt;
        }
    }
    // The narrowest part is common / largest columns a time `common` is
    // taken; it must come to two at least.
    const std::int64_t leastTimes = (2 * largest + common - 1) / common;
    const std::int64_t times = std::max(leastTimes, (kBarColumns - 1) / common);
    if (common * times + 1 > kLongestBar) {
        return std::nullopt;
    }
    return Scale{common * times};
}

// One bar of `parts` equal parts, `filled` of them filled, labelled: each
// part an edge and the rest of its columns, an edge closing the bar.
std::string bar(std::int64_t filled, std::int64_t parts, Scale scale, const Glyphs& glyphs,
                const std::string& label) {
    const std::int64_t width = scale.units / parts;
    std::string line(kIndent);
    for (std::int64_t part = 0; part < parts; ++part) {
        line += glyphs.edge;
        for (std::int64_t column = 1; column < width; ++column) {
            line += part < filled ? glyphs.filled : glyphs.empty;
        }
    }
    line += glyphs.edge;
    return line + "  " + label;
}

// Columns a line takes: one a character, block characters too.
std::size_t columnsOf(std::string_view line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string fractionLabel(std::int64_t top, std::int64_t bottom) {
    return std::to_string(top) + "/" + std::to_string(bottom);
}

// The number as the working writes it: "8/3", "2 5/4", "3".
std::string nameOf(Drawn number) {
    if (number.wholes == 0) {
        return fractionLabel(number.part.numerator, number.part.denominator);
    }
    const std::string wholes = std::to_string(number.wholes);
    return number.part.numerator == 0
               ? wholes
               : wholes + " " + fractionLabel(number.part.numerator, number.part.denominator);
}

std::string wholesCount(std::int64_t wholes, bool more) {
    const std::string counted =
        fillNamed(trn("{wholes} whole", "{wholes} wholes", static_cast<unsigned long>(wholes)),
                  {{"wholes", std::to_string(wholes)}});
    return std::string(kIndent) +
           (more ? fillNamed(tr("{wholes} and"), {{"wholes", counted}}) : counted);
}

// "(3 wholes and 1 of 35 equal parts: too many parts to draw.)"
std::string described(Drawn number) {
    const std::int64_t bottom = number.part.denominator;
    const std::int64_t wholes = number.wholes + number.part.numerator / bottom;
    const std::int64_t top = number.part.numerator % bottom;
    const std::string parts =
        fillNamed(tr("{top} of {bottom} equal parts"),
                  {{"top", std::to_string(top)}, {"bottom", std::to_string(bottom)}});
    if (wholes == 0) {
        return std::string(kIndent) +
               fillNamed(tr("({parts}: too many parts to draw.)"), {{"parts", parts}});
    }
    return std::string(kIndent) +
           fillNamed(trn("({wholes} whole and {parts}: too many parts to draw.)",
                         "({wholes} wholes and {parts}: too many parts to draw.)",
                         static_cast<unsigned long>(wholes)),
                     {{"wholes", std::to_string(wholes)}, {"parts", parts}});
}

bool drawable(Drawn number) {
    return number.part.denominator > 0 && number.wholes >= 0 && number.part.numerator >= 0;
}

bool drawnAsBars(Drawn number) {
    return number.part.denominator <= kMostPartsDrawn;
}

// How a number is split into bars: whole bars, wholes broken into parts,
// and the part left, with the wholes counted rather than drawn past
// kMostBarsDrawn.
struct Bars {
    std::int64_t counted = 0;
    std::int64_t wholeBars = 0;
    std::int64_t splitBars = 0;
    std::int64_t rest = 0;
    bool restShown = false;
};

Bars barsOf(Drawn number, std::int64_t mostBars) {
    const std::int64_t bottom = number.part.denominator;
    const std::int64_t splitWholes = number.part.numerator / bottom;
    Bars bars{.wholeBars = number.wholes,
              .splitBars = splitWholes,
              .rest = number.part.numerator % bottom};
    bars.restShown = bars.rest != 0 || (number.wholes == 0 && splitWholes == 0);
    if (splitWholes > mostBars) {
        bars.counted = number.wholes + splitWholes;
        bars.wholeBars = 0;
        bars.splitBars = 0;
    } else if (number.wholes > mostBars) {
        // The wholes as a count; a borrowed whole still drawn in its parts.
        bars.counted = number.wholes;
        bars.wholeBars = 0;
    }
    return bars;
}

std::vector<std::string> numberLines(Drawn number, std::int64_t mostBars, Scale scale,
                                     const Glyphs& glyphs) {
    const std::int64_t bottom = number.part.denominator;
    const Bars bars = barsOf(number, mostBars);
    std::vector<std::string> lines;
    if (bars.counted > 0) {
        lines.push_back(wholesCount(bars.counted, bars.splitBars > 0 || bars.restShown));
    }
    for (std::int64_t i = 0; i < bars.wholeBars; ++i) {
        lines.push_back(bar(1, 1, scale, glyphs, "1"));
    }
    for (std::int64_t i = 0; i < bars.splitBars; ++i) {
        lines.push_back(bar(bottom, bottom, scale, glyphs, fractionLabel(bottom, bottom)));
    }
    if (bars.restShown) {
        lines.push_back(bar(bars.rest, bottom, scale, glyphs, fractionLabel(bars.rest, bottom)));
    }
    // Each picture ends with its number, so that it never runs into the
    // next; a lone bar of a fraction below one is labelled with it already.
    // Where the line has no room for it, it goes below.
    const bool loneBar = lines.size() == 1 && bars.restShown;
    if (!loneBar) {
        const std::string inAll = fillNamed(tr("({number} in all)"), {{"number", nameOf(number)}});
        if (columnsOf(lines.back()) + 2 + inAll.size() <= kWidest) {
            lines.back() += "  " + inAll;
        } else {
            lines.push_back(std::string(kIndent) + inAll);
        }
    }
    return lines;
}

// The bottom numbers a number's bars are split into.
void addBottoms(Drawn number, std::int64_t mostBars, std::vector<std::int64_t>& bottoms) {
    const Bars bars = barsOf(number, mostBars);
    if (bars.wholeBars > 0) {
        bottoms.push_back(1);
    }
    if (bars.splitBars > 0 || bars.restShown) {
        bottoms.push_back(number.part.denominator);
    }
}

std::vector<std::string> linesOfPicture(const std::vector<Drawn>& numbers, Pictures pictures,
                                        std::int64_t mostBars = kMostBarsDrawn) {
    if (pictures == Pictures::kNone) {
        return {};
    }
    std::vector<std::int64_t> bottoms;
    for (const Drawn& number : numbers) {
        if (drawable(number) && drawnAsBars(number)) {
            addBottoms(number, mostBars, bottoms);
        }
    }
    // Bars of one length for the whole picture, when one length has room
    // for all their parts; else each number's own.
    const std::optional<Scale> shared = scaleFor(bottoms);
    const Glyphs glyphs = glyphsFor(pictures);
    std::vector<std::string> lines;
    for (const Drawn& number : numbers) {
        if (!drawable(number)) {
            continue;
        }
        if (!drawnAsBars(number)) {
            lines.push_back(described(number));
            continue;
        }
        std::vector<std::int64_t> own;
        addBottoms(number, mostBars, own);
        const std::optional<Scale> scale = shared ? shared : scaleFor(own);
        if (!scale) {
            lines.push_back(described(number));
            continue;
        }
        for (std::string& line : numberLines(number, mostBars, *scale, glyphs)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string> pictureLines(Drawn number, Pictures pictures) {
    return linesOfPicture({number}, pictures);
}

std::string picturesText(const std::vector<Drawn>& numbers, Pictures pictures) {
    std::string text;
    for (const std::string& line : linesOfPicture(numbers, pictures)) {
        text += line + "\n";
    }
    return text;
}

namespace {

std::size_t lineCount(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The words with the pictures `kept`, each drawn with wholes counted past
// `mostBars`.
std::string withPictures(const std::vector<Illustrated>& parts, Pictures pictures,
                         std::int64_t mostBars, const std::vector<bool>& kept) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += parts[i].words;
        if (kept[i]) {
            for (const std::string& line : linesOfPicture(parts[i].drawn, pictures, mostBars)) {
                text += line + "\n";
            }
        }
    }
    return text;
}

}  // namespace

std::string illustratedText(const std::vector<Illustrated>& parts, Pictures pictures,
                            std::size_t mostLines) {
    std::vector<bool> kept(parts.size(), true);
    std::string text = withPictures(parts, pictures, kMostBarsDrawn, kept);
    if (lineCount(text) <= mostLines) {
        return text;
    }
    // Shorter: two wholes or more counted, one still drawn. Then fewer: the last
    // picture (of a result its sentence has just said) left out first, then
    // the others from the first on, so that the step that changes the
    // numbers (the borrow) is kept longest.
    std::vector<std::size_t> leftOut;
    if (!parts.empty()) {
        leftOut.push_back(parts.size() - 1);
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        leftOut.push_back(i);
    }
    text = withPictures(parts, pictures, 1, kept);
    for (const std::size_t part : leftOut) {
        if (lineCount(text) <= mostLines) {
            break;
        }
        if (!parts[part].drawn.empty()) {
            kept[part] = false;
            text = withPictures(parts, pictures, 1, kept);
        }
    }
    return text;
}

Drawn asWritten(Fraction fraction) {
    return {0, fraction};
}

Drawn asMixed(Fraction value) {
    const MixedParts parts = mixedParts(value);
    return {parts.whole, parts.fraction};
}

}  // namespace mixdrill
