// Clipboard text of a grid selection: cells separated by tabs, rows by line
// ends, as spreadsheets exchange them. The window only moves the text to
// and from the system clipboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/ViewData.h"

namespace kv {

// A block of grid cells, rows and columns of GridData::Cells, both ends
// included. Empty when Bottom < Top or Right < Left.
struct GridSelection {
    int Top = 0, Left = 0, Bottom = -1, Right = -1;
    bool Empty() const { return Bottom < Top || Right < Left; }
    bool operator==(const GridSelection&) const = default;
};

// Every cell below the heading rows.
GridSelection SelectAllCells(const GridData& grid);
// The texts of the selected cells that the grid has, a tab between cells and
// "\r\n" after every row but the last.
std::string CopyCells(const GridData& grid, const GridSelection& selection);
// Clipboard text back into rows of cells ("\r\n", "\n" or "\r" end a row;
// one line end at the very end does not start an empty row).
std::vector<std::vector<std::string>> ClipboardCells(std::string_view text);

}  // namespace kv
