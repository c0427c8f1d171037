#include "quiz/bar_picture.h"

#include <string_view>

namespace mixdrill {
namespace {

// Columns of a bar, its ends included: one more than a multiple of every
// bottom number up to 24 but a few, so that parts come out even, and at
// least two columns a part for 24 parts.
constexpr std::int64_t kBarColumns = 49;
constexpr std::int64_t kMostBarsDrawn = 3;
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

// One bar of `parts` equal parts, `filled` of them filled, labelled. An edge
// stands at each part's start; equal fractions end their fill at the same
// column whatever their bottom numbers.
std::string bar(std::int64_t filled, std::int64_t parts, const Glyphs& glyphs,
                const std::string& label) {
    std::string line(kIndent);
    std::int64_t part = 0;
    for (std::int64_t column = 0; column < kBarColumns; ++column) {
        const bool edge = column == 0 || column == kBarColumns - 1 ||
                          column == ((part + 1) * (kBarColumns - 1)) / parts;
        if (edge) {
            part += column == 0 ? 0 : 1;
            line += glyphs.edge;
        } else {
            line += part < filled ? glyphs.filled : glyphs.empty;
        }
    }
    return line + "  " + label;
}

std::string fractionLabel(std::int64_t top, std::int64_t bottom);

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

std::string fractionLabel(std::int64_t top, std::int64_t bottom) {
    return std::to_string(top) + "/" + std::to_string(bottom);
}

std::string wholesCount(std::int64_t wholes, bool more) {
    return std::string(kIndent) + std::to_string(wholes) + (wholes == 1 ? " whole" : " wholes") +
           (more ? " and" : "");
}

// "(3 wholes and 1 of 25 equal parts: too many parts to draw.)"
std::string described(Drawn number) {
    const std::int64_t bottom = number.part.denominator;
    const std::int64_t wholes = number.wholes + number.part.numerator / bottom;
    const std::int64_t top = number.part.numerator % bottom;
    std::string said = std::string(kIndent) + "(";
    if (wholes != 0) {
        said += std::to_string(wholes) + (wholes == 1 ? " whole" : " wholes") + " and ";
    }
    return said + std::to_string(top) + " of " + std::to_string(bottom) +
           " equal parts: too many parts to draw.)";
}

}  // namespace

std::vector<std::string> pictureLines(Drawn number, Pictures pictures) {
    const std::int64_t bottom = number.part.denominator;
    if (pictures == Pictures::kNone || bottom <= 0 || number.wholes < 0 ||
        number.part.numerator < 0) {
        return {};
    }
    if (bottom > kMostPartsDrawn) {
        return {described(number)};
    }
    const Glyphs glyphs = glyphsFor(pictures);
    const std::int64_t splitWholes = number.part.numerator / bottom;
    const std::int64_t rest = number.part.numerator % bottom;
    const bool restShown = rest != 0 || (number.wholes == 0 && splitWholes == 0);
    std::vector<std::string> lines;
    std::int64_t wholeBars = number.wholes;
    std::int64_t splitBars = splitWholes;
    if (number.wholes + splitWholes > kMostBarsDrawn) {
        // The wholes as a count; a borrowed whole still drawn in its parts.
        const bool splitDrawn = number.wholes > 0 && splitWholes <= kMostBarsDrawn;
        const std::int64_t counted = splitDrawn ? number.wholes : number.wholes + splitWholes;
        wholeBars = 0;
        splitBars = splitDrawn ? splitWholes : 0;
        lines.push_back(wholesCount(counted, splitBars > 0 || restShown));
    }
    for (std::int64_t i = 0; i < wholeBars; ++i) {
        lines.push_back(bar(1, 1, glyphs, "1"));
    }
    for (std::int64_t i = 0; i < splitBars; ++i) {
        lines.push_back(bar(bottom, bottom, glyphs, fractionLabel(bottom, bottom)));
    }
    if (restShown) {
        lines.push_back(bar(rest, bottom, glyphs, fractionLabel(rest, bottom)));
    }
    // Each picture ends with its number, so that it never runs into the
    // next; a lone bar of a fraction below one is labelled with it already.
    const bool loneBar = lines.size() == 1 && restShown;
    if (!loneBar) {
        lines.back() += "  (" + nameOf(number) + " in all)";
    }
    return lines;
}

std::string picturesText(const std::vector<Drawn>& numbers, Pictures pictures) {
    std::string text;
    for (const Drawn& number : numbers) {
        for (const std::string& line : pictureLines(number, pictures)) {
            text += line + "\n";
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
