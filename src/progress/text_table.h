#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/display_text.h"

namespace mixdrill {

// A table of text columns, aligned by the columns each cell (and each
// header, which a translation may write in any script) takes on the
// terminal, two blanks apart.
struct TextColumn {
    DisplayText header;
    bool alignRight = false;
    // The order in which columns give way to a narrow terminal: the highest
    // first; 0 never gives way.
    int giveWayRank = 0;
    std::vector<DisplayText> cells;
};

// A cell of plain ASCII text, one column a character.
inline DisplayText plainCell(std::string text) {
    const std::size_t width = text.size();
    return {std::move(text), width};
}

// What ends a cell cut short, and the columns it takes.
struct CutMark {
    std::string_view text = "~";
    std::size_t width = 1;
};

// Writes the header and the rows, leaving out columns (highest rank first)
// until the table fits in `width` columns; 0 is no limit. When what never
// gives way is still too wide, the first column's cells are cut to fit,
// each ending in `cutMark`.
void writeTextTable(std::ostream& out, std::vector<TextColumn> columns, std::size_t width,
                    const CutMark& cutMark = {});

// Writes a grid (a row per learner, a column per skill) in `width` columns,
// 0 being no limit: the columns after the first folded into as many tables
// as they take, one under another, each led by the first column and written
// as writeTextTable writes one; a column too wide for any is cut to fit,
// header and cells, each cut ending in `cutMark`.
void writeFoldedTable(std::ostream& out, std::vector<TextColumn> columns, std::size_t width,
                      const CutMark& cutMark = {});

}  // namespace mixdrill
