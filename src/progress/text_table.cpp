#include "progress/text_table.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace mixdrill {
namespace {

constexpr std::size_t kGap = 2;

std::size_t widthOf(const TextColumn& column) {
    std::size_t width = column.header.width;
    for (const DisplayText& cell : column.cells) {
        width = std::max(width, cell.width);
    }
    return width;
}

// Leaves out columns, the highest rank first, until the table fits; then
// takes back, the most wanted first, any left out that fit after all.
void dropUntilFits(std::vector<TextColumn>& columns, std::size_t width) {
    std::vector<std::size_t> byRank(columns.size());
    std::iota(byRank.begin(), byRank.end(), std::size_t{0});
    // Among equal ranks the leftmost goes first, as the sort is stable.
    std::stable_sort(byRank.begin(), byRank.end(), [&](std::size_t a, std::size_t b) {
        return columns[a].giveWayRank > columns[b].giveWayRank;
    });
    std::vector<std::size_t> widths(columns.size());
    std::transform(columns.begin(), columns.end(), widths.begin(), widthOf);
    std::vector<bool> kept(columns.size(), true);
    const auto keptWidth = [&] {
        std::size_t width = 0;
        std::size_t shown = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            width += kept[i] ? widths[i] : 0;
            shown += kept[i] ? 1 : 0;
        }
        return width + kGap * (shown == 0 ? 0 : shown - 1);
    };
    std::vector<std::size_t> left;
    for (const std::size_t i : byRank) {
        if (width == 0 || columns[i].giveWayRank == 0 || keptWidth() <= width) {
            break;
        }
        kept[i] = false;
        left.push_back(i);
    }
    // With widths 10, 12 and 3, ranks 0, 1 and 2 and a limit of 16, both the 3 and the 12 are
    // dropped; the 12 still makes 24, but the 3 comes back at 15.
    for (auto i = left.rbegin(); i != left.rend(); ++i) {
        kept[*i] = true;
        kept[*i] = keptWidth() <= width;
    }
    std::size_t at = 0;
    // `at` is held by reference, so the count goes on even if the predicate is copied.
    std::erase_if(columns, [&](const TextColumn&) { return !kept[at++]; });
}

// When what never gives way is still too wide, the first column's cells
// (the names) are cut to the room the others leave, `cutMark` ending each one cut.
void cutFirstColumn(std::vector<TextColumn>& columns, std::size_t width, const CutMark& cutMark) {
    if (width == 0 || columns.empty()) {
        return;
    }
    std::size_t others = 0;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        others += widthOf(columns[i]) + kGap;
    }
    const std::size_t room = std::max(
        {width - std::min(width, others), columns.front().header.width, cutMark.width + 1});
    for (DisplayText& cell : columns.front().cells) {
        cell = cutToColumns(cell, room, cutMark.text, cutMark.width);
    }
}

// One line of the table, with no padding after its last cell that is not
// empty (the last is not padded on its right).
void writeLine(std::ostream& out, const std::vector<TextColumn>& columns,
               const std::vector<std::size_t>& widths, std::size_t row) {
    std::string line;
    std::size_t written = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TextColumn& column = columns[i];
        const DisplayText& cell = row == 0 ? column.header : column.cells[row - 1];
        const std::string padding(widths[i] - std::min(widths[i], cell.width), ' ');
        line += i == 0 ? "" : std::string(kGap, ' ');
        line += column.alignRight ? padding + cell.text : cell.text + padding;
        if (!cell.text.empty()) {
            written = column.alignRight ? line.size() : line.size() - padding.size();
        }
    }
    line.resize(written);
    out << line << '\n';
}

// Cuts `column`, its header and its cells, to `room` columns. A header is
// cut short of the room by the bytes the mark has past its columns, and keeps
// as its width its bytes, up to the room, as the English headers always had.
void cutColumn(TextColumn& column, std::size_t room, const CutMark& cutMark) {
    if (column.header.width > room) {
        const std::size_t markBytes =
            cutMark.text.size() - std::min(cutMark.text.size(), cutMark.width);
        column.header = cutToColumns(column.header, room - std::min(room, markBytes), cutMark.text,
                                     cutMark.width);
        column.header.width = std::min(room, column.header.text.size());
    }
    for (DisplayText& cell : column.cells) {
        cell = cutToColumns(cell, room, cutMark.text, cutMark.width);
    }
}

}  // namespace

void writeFoldedTable(std::ostream& out, std::vector<TextColumn> columns, std::size_t width,
                      const CutMark& cutMark) {
    std::size_t others = 0;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        others += kGap + widthOf(columns[i]);
    }
    // The first column at its narrowest, as writeTextTable cuts it.
    const std::size_t whole = columns.empty() ? 0 : widthOf(columns.front());
    const std::size_t narrowest =
        columns.empty() ? 0 : std::max(columns.front().header.width, cutMark.width + 1);
    if (width == 0 || columns.size() < 2 || std::min(whole, narrowest) + others <= width) {
        writeTextTable(out, std::move(columns), width, cutMark);
        return;
    }
    // Folded: the first column keeps up to half the width, the rest go
    // into as few tables as they fit.
    const std::size_t first = std::min(whole, std::max(narrowest, width / 2));
    const std::size_t room = std::max(width - std::min(width, first + kGap), cutMark.width + 1);
    std::vector<TextColumn> part = {columns.front()};
    std::size_t used = first;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        cutColumn(columns[i], room, cutMark);
        const std::size_t added = kGap + widthOf(columns[i]);
        if (part.size() > 1 && used + added > width) {
            writeTextTable(out, std::exchange(part, {columns.front()}), width, cutMark);
            used = first;
        }
        part.push_back(std::move(columns[i]));
        used += added;
    }
    writeTextTable(out, std::move(part), width, cutMark);
}

void writeTextTable(std::ostream& out, std::vector<TextColumn> columns, std::size_t width,
                    const CutMark& cutMark) {
    dropUntilFits(columns, width);
    cutFirstColumn(columns, width, cutMark);
    std::vector<std::size_t> widths;
    widths.reserve(columns.size());
    for (const TextColumn& column : columns) {
        widths.push_back(widthOf(column));
    }
    const std::size_t rows = columns.empty() ? 0 : columns.front().cells.size();
    for (std::size_t row = 0; row <= rows; ++row) {
        writeLine(out, columns, widths, row);
    }
}

}  // namespace mixdrill
