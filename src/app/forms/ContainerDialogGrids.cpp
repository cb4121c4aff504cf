/*
 * Turns the container and dangerous-goods grid records into the GridData the window's grid view
 * shows. Each function first pushes the heading rows and body rows as text, then sets per-cell
 * styles (alignment, colour, grey text, input) through SetStyle on the finished table. Style rows
 * count the heading rows too, so a body row's style index is shifted by the number of heading
 * rows. ContainerListOrder builds a permutation of the list's row indices, and
 * ContainerListGridData takes it to show the rows in that order.
 */
#include "app/forms/ContainerDialogGrids.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "numerics/Formats.h"

namespace kv {

namespace {

// Copies any range of cells into a row of strings, whatever the fixed length of the source row or
// header array.
template <class Row>
std::vector<std::string> Texts(const Row& row) {
    return std::vector<std::string>(row.begin(), row.end());
}

}  // namespace

GridData ConflictGridData(const ConflictGrid& grid) {
    GridData g;
    g.FixedRows = 2;
    g.ColWidths = {40, 80, 60, 50, 80, 60, 50, 90, 300};
    g.Cells.push_back(Texts(grid.header1));
    g.Cells.push_back(Texts(grid.header2));
    for (const ConflictGridRow& row : grid.rows) g.Cells.push_back(Texts(row));
    // Only the rows under the two headings get styles; column 8, the widest at 300, is
    // left-aligned and all others are centred.
    for (size_t r = 2; r < g.Cells.size(); ++r)
        for (size_t c = 0; c < g.Cells[r].size(); ++c) g.SetStyle(r, c).Align = c == 8 ? CellAlign::Left : CellAlign::Center;
    return g;
}

GridData SegregationGridData(const SegregationGrid& grid) {
    GridData g;
    g.FixedRows = 1;
    g.ColWidths.assign(grid.ColumnWidths.begin(), grid.ColumnWidths.end());
    g.Cells.push_back(Texts(grid.Headers));
    // Reads ImdgClassCount entries from RowDescriptions, RowClasses and Cells, so each of them
    // must hold at least that many rows.
    for (size_t r = 0; r < size_t(ImdgClassCount); ++r) {
        // The stored descriptions are padded with blanks and break their
        // line with "\n\r": shown without the padding, on their lines.
        std::string description = grid.RowDescriptions[r];
        description.erase(std::remove(description.begin(), description.end(), '\r'), description.end());
        // For an all-blank description, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the whole text is erased.
        description.erase(description.find_last_not_of(' ') + 1);
        std::vector<std::string> row{description, grid.RowClasses[r]};
        row.insert(row.end(), grid.Cells[r].begin(), grid.Cells[r].end());
        g.Cells.push_back(std::move(row));
    }
    for (size_t r = 0; r < size_t(ImdgClassCount); ++r)
        for (size_t c = 0; c < size_t(ImdgClassCount); ++c) {
            // r + 1 skips the heading row and c + 2 skips the description and class columns, so
            // this style sits on mark Cells[r][c].
            CellStyle& s = g.SetStyle(r + 1, c + 2);
            s.Color = grid.Colours[r][c];
            s.Align = CellAlign::Center;
        }
    return g;
}

GridData ContainerListGridData(const ContainerListDialog& list, const std::vector<int>& order) {
    GridData g;
    g.FixedRows = 1;
    g.ColWidths = {50, 80, 100, 100, 80, 80, 80, 80, 80, 80, 200};
    const auto& headers = ContainerListDialog::Headers();
    g.Cells.emplace_back(headers.begin(), headers.end());
    const int count = int(list.Rows().size());
    // The order is used only when it has exactly one entry per list row; any other size, including
    // the default empty vector, falls back to the list's order. Example: with 3 rows and order {2,
    // 0, 1}, list row 2 is shown first.
    const bool ordered = order.size() == size_t(count);
    for (int i = 0; i < count; ++i) {
        const int r = ordered ? order[size_t(i)] : i;
        std::vector<std::string> row(ListColumns);
        for (int c = 0; c < ListColumns; ++c) row[size_t(c)] = list.Cell(r, c);
        g.Cells.push_back(std::move(row));
    }
    // Starts at row 1 so the heading row never takes input.
    for (size_t r = 1; r < g.Cells.size(); ++r)
        for (int c : {ColPOD, ColContainerID, ColWeight, ColPOL, ColCarrier, ColRemark})
            g.SetStyle(r, size_t(c)).Editable = true;
    return g;
}

std::vector<int> ContainerListOrder(const ContainerListDialog& list, int column, bool ascending) {
    std::vector<int> order(list.Rows().size());
    std::iota(order.begin(), order.end(), 0);
    // A column outside the list returns the identity order 0, 1, 2, ...
    if (column < 0 || column >= ListColumns) return order;
    const bool numeric = column == ColNo || column == ColWeight;
    std::vector<std::string> text(order.size());
    std::vector<double> number(order.size(), 0);
    for (size_t r = 0; r < order.size(); ++r) {
        text[r] = list.Cell(int(r), column);
        if (numeric) {
            Extended v = 0;
            // Texts that do not parse, or parse to a non-finite value, sort as minus infinity, so
            // they come first in ascending order. Example: "12", "abc", "3" ascending gives abc,
            // 3, 12.
            number[r] = TryTextToFloat(text[r], v) && std::isfinite(double(v)) ? double(v)
                                                                               : -std::numeric_limits<double>::infinity();
        }
    }
    // Descending swaps the compared indices instead of negating the test, so ties still compare
    // equal and stable_sort keeps them in list order. Texts compare bytewise, so "10" sorts before
    // "9".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const size_t x = size_t(ascending ? a : b), y = size_t(ascending ? b : a);
        return numeric ? number[x] < number[y] : text[x] < text[y];
    });
    return order;
}

GridData ContainerCountGridData(const ContainerListDialog& list) {
    GridData g;
    g.FixedRows = 1;
    g.ColWidths = {130, 130, 130, 130, 200};
    // The count panel's first row is its heading; in each later row, every column after the first,
    // label column is right-aligned.
    for (const auto& row : list.CountPanel()) g.Cells.push_back(Texts(row));
    for (size_t r = 1; r < g.Cells.size(); ++r)
        for (size_t c = 1; c < g.Cells[r].size(); ++c) g.SetStyle(r, c).Align = CellAlign::Right;
    return g;
}

GridData TweenDeckGridData(const TweenDeckGrid& grid) {
    // FixedRows is left as constructed, since this grid has no heading rows.
    GridData g;
    g.ColWidths.assign(grid.ColumnWidths.begin(), grid.ColumnWidths.end());
    for (size_t r = 0; r < grid.Cells.size(); ++r) {
        std::vector<std::string> row;
        for (size_t c = 0; c < grid.Cells[r].size(); ++c) {
            const TweenGridCell& cell = grid.Cells[r][c];
            row.push_back(cell.Text);
        }
        g.Cells.push_back(std::move(row));
    }
    for (size_t r = 0; r < grid.Cells.size(); ++r)
        for (size_t c = 0; c < grid.Cells[r].size(); ++c) {
            const TweenGridCell& cell = grid.Cells[r][c];
            CellStyle& s = g.SetStyle(r, c);
            s.Color = cell.Colour;
            s.Align = CellAlign::Center;
            // The cell keeps its colour; only the text turns grey (0x808080) when the cell is
            // neither fixed nor available.
            if (!cell.Fixed && !cell.Available) s.TextColor = 0x808080;
        }
    return g;
}

}  // namespace kv
