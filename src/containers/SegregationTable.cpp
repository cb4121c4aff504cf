#include "containers/SegregationTable.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int kDescriptionWidth = 120, kClassWidth = 80, kHeaderHeight = 40;
constexpr int kVisibleClasses = ImdgClassCount - 3;

}  // namespace

int SegregationMarkColour(int requirement) {
    switch (requirement) {
        case 1: return 0x808000;
        case 2: return 0x00FFFF;
        case 3: return 0x0080FF;
        case 4: return 0x0000FF;
        case 0: return 0xFF8000;
    }
    return 0xFFFFFF;
}

bool SegregationClassHidden(int index) { return index == 1 || index == 4 || index == 5; }  // 1.2, 1.5, 1.6

SegregationGrid BuildSegregationGrid(int width, int height) {
    SegregationGrid g;
    g.Headers[0] = "Class Description";
    g.Headers[1] = "CLASS";
    for (int i = 0; i < ImdgClassCount; ++i) {
        std::string head = ImdgClassText(i), label = head;
        if (i == 0) head += " 1.2 1.5", label += ",1.2,1.5";
        if (i == 2) head += " 1.6", label += ",1.6";
        g.Headers[size_t(i + 2)] = head;
        g.RowClasses[size_t(i)] = label;
        g.RowDescriptions[size_t(i)] = ImdgClassDescription(i);
        for (int j = 0; j < ImdgClassCount; ++j) {
            const int r = SegregationRequirementOf(i, j);
            g.Cells[size_t(i)][size_t(j)] = SegregationRequirementMark(r);
            g.Colours[size_t(i)][size_t(j)] = SegregationMarkColour(r);
        }
    }
    const int column = std::max(0, (width - kDescriptionWidth - kClassWidth) / kVisibleClasses);
    const int row = std::max(0, (height - kHeaderHeight) / kVisibleClasses);
    g.ColumnWidths[0] = std::max(0, width - kClassWidth - kVisibleClasses * column);
    g.ColumnWidths[1] = kClassWidth;
    g.RowHeights[0] = std::max(0, height - kVisibleClasses * row);
    for (int i = 0; i < ImdgClassCount; ++i) {
        g.ColumnWidths[size_t(i + 2)] = SegregationClassHidden(i) ? 0 : column;
        g.RowHeights[size_t(i + 1)] = SegregationClassHidden(i) ? 0 : row;
    }
    return g;
}

}  // namespace kv
