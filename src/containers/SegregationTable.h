// The "IMDG Segregation" dialog: the segregation table as its grid shows it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "containers/ImdgClasses.h"

namespace kv {

struct SegregationGrid {
    // Two fixed columns ("Class Description", "CLASS"), then one per class.
    std::array<std::string, ImdgClassCount + 2> Headers;
    std::array<std::string, ImdgClassCount> RowDescriptions;
    std::array<std::string, ImdgClassCount> RowClasses;
    std::array<std::array<std::string, ImdgClassCount>, ImdgClassCount> Cells;  // "X", "1" ... "*"
    std::array<std::array<int, ImdgClassCount>, ImdgClassCount> Colours;        // 0xBBGGRR
    std::array<int, ImdgClassCount + 2> ColumnWidths;  // 0: hidden
    std::array<int, ImdgClassCount + 1> RowHeights;    // the header row first; 0: hidden
};

// True for the classes the grid hides (1.2, 1.5 and 1.6), by class index.
bool SegregationClassHidden(int index);

// The colour of a table mark.
int SegregationMarkColour(int requirement);

// The grid for a client area of width x height pixels. The classes 1.2, 1.5
// and 1.6 are hidden (they repeat 1.1 and 1.3, whose labels name them).
SegregationGrid BuildSegregationGrid(int width, int height);

}  // namespace kv
