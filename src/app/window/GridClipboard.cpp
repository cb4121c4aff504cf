/*
 * Converts between grid cells and tab-separated clipboard text. Copying joins rows with CRLF and
 * cells with tabs, and parsing accepts CRLF, CR or LF as a line end.
 */
#include "app/window/GridClipboard.h"

#include <algorithm>

namespace kv {

GridSelection SelectAllCells(const GridData& grid) {
    GridSelection s;
    // The selection starts below the fixed rows and spans the widest row, so rows of uneven length
    // are covered.
    s.Top = grid.FixedRows;
    s.Left = 0;
    s.Bottom = int(grid.Cells.size()) - 1;
    size_t columns = 0;
    for (const auto& row : grid.Cells) columns = std::max(columns, row.size());
    s.Right = int(columns) - 1;
    return s;
}

std::string CopyCells(const GridData& grid, const GridSelection& sel) {
    std::string text;
    if (sel.Empty()) return text;
    // A negative Top or Left is raised to 0; cells past the end of a short row are written empty,
    // so each line keeps its tab count.
    for (int r = std::max(sel.Top, 0); r <= sel.Bottom && size_t(r) < grid.Cells.size(); ++r) {
        if (r > std::max(sel.Top, 0)) text += "\r\n";
        const auto& row = grid.Cells[size_t(r)];
        for (int c = std::max(sel.Left, 0); c <= sel.Right; ++c) {
            if (c > std::max(sel.Left, 0)) text += '\t';
            if (size_t(c) < row.size()) text += row[size_t(c)];
        }
    }
    return text;
}

std::vector<std::vector<std::string>> ClipboardCells(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    if (text.empty()) return rows;
    std::vector<std::string> row(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\t') {
            row.emplace_back();
        } else if (ch == '\r' || ch == '\n') {
            // A CRLF pair ends one row, not two.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.push_back(std::move(row));
            row.assign(1, std::string());
        } else {
            row.back() += ch;
        }
    }
    // A line end at the very end closes the last row rather than opening one.
    const char last = text.back();
    // "a\tb\r\n" gives the one row {a, b}, and "a" gives {a}.
    if (last != '\n' && last != '\r') rows.push_back(std::move(row));
    return rows;
}

}  // namespace kv
