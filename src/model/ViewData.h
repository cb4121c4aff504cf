// View data: what a grid or a chart shows, as plain data. Every grid and
// chart of the program is filled from these records, so that one table model
// and one chart view of the desktop program can show them all.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/BinaryStream.h"
#include "numerics/GeoTypes.h"

namespace kv {

// Colours are 0xBBGGRR; NoColor leaves the view's own colour.
inline constexpr int32_t NoColor = -1;

// The one conversion between the stored 0xBBGGRR colours and red, green and
// blue components; the views take their colours only through these.
struct RgbColor {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const RgbColor&) const = default;
};
inline constexpr RgbColor RgbOf(int32_t bgr) {
    return {uint8_t(bgr & 0xFF), uint8_t((bgr >> 8) & 0xFF), uint8_t((bgr >> 16) & 0xFF)};
}
inline constexpr int32_t BgrOf(RgbColor c) { return int32_t(c.R) | (int32_t(c.G) << 8) | (int32_t(c.B) << 16); }
inline constexpr int32_t BgrOf(int r, int g, int b) { return BgrOf(RgbColor{uint8_t(r), uint8_t(g), uint8_t(b)}); }

enum class CellAlign { Default, Left, Center, Right };

// How a cell is drawn and whether it takes input.
struct CellStyle {
    int32_t Color = NoColor;  // background
    int32_t TextColor = NoColor;
    CellAlign Align = CellAlign::Default;
    bool Editable = false;
    // The texts a drop-down of the cell offers (an index into
    // GridData::ChoiceLists), -1 for none. Typing still works.
    int Choices = -1;
    bool operator==(const CellStyle&) const = default;
};

// A body cell whose text runs over the empty cells to its right.
struct CellSpan {
    int Row = 0;  // row of the grid data (heading rows included)
    int Col = 0;
    int Columns = 1;
    bool operator==(const CellSpan&) const = default;
};

// A grid as the window shows it: the cells' texts by row and column, the
// heading rows, column width proportions, the cells drawn red (a value beyond
// its limit) and the style of each cell.
struct GridData {
    int FixedRows = 0;
    std::vector<int> ColWidths;
    std::vector<std::vector<std::string>> Cells;  // [row][column]
    std::vector<std::vector<bool>> Red;           // same shape as Cells, may be empty: none red
    std::vector<std::vector<CellStyle>> Styles;   // same shape as Cells, may be empty: every cell as default
    // Lists of texts offered by the cells' drop-downs (CellStyle::Choices).
    std::vector<std::vector<std::string>> ChoiceLists;
    std::vector<CellSpan> Spans;

    bool IsRed(size_t row, size_t col) const {
        return row < Red.size() && col < Red[row].size() && Red[row][col];
    }
    // The style of a cell (the default one where none is set).
    const CellStyle& Style(size_t row, size_t col) const {
        static const CellStyle none;
        return row < Styles.size() && col < Styles[row].size() ? Styles[row][col] : none;
    }
    // The style of a cell to set: Red and Styles take the shape of Cells.
    CellStyle& SetStyle(size_t row, size_t col) {
        Shape(Styles);
        return Styles.at(row).at(col);
    }
    // The texts a cell's drop-down offers (empty: the cell has none).
    const std::vector<std::string>& ChoicesOf(size_t row, size_t col) const {
        static const std::vector<std::string> none;
        const int k = Style(row, col).Choices;
        return k >= 0 && size_t(k) < ChoiceLists.size() ? ChoiceLists[size_t(k)] : none;
    }
    // The index of a list of choices: an equal list already kept, else the
    // list added.
    int AddChoiceList(std::vector<std::string> list) {
        for (size_t k = 0; k < ChoiceLists.size(); ++k)
            if (ChoiceLists[k] == list) return int(k);
        ChoiceLists.push_back(std::move(list));
        return int(ChoiceLists.size()) - 1;
    }
    void SetRed(size_t row, size_t col, bool red = true) {
        Shape(Red);
        Red.at(row).at(col) = red;
    }

private:
    template <class T>
    void Shape(std::vector<std::vector<T>>& layer) const {
        layer.resize(Cells.size());
        for (size_t r = 0; r < Cells.size(); ++r) layer[r].resize(Cells[r].size());
    }
};

// A labelled polyline.
struct ChartSeries {
    std::string Label;
    std::vector<TPoint2D> Points;
    int Panel = 0;  // the chart's panel it is drawn in (0 the top one), each with its own value axis
    int32_t Color = NoColor;  // NoColor: the view's colour for its place
};

// A point marked on a chart, with its label.
struct ChartMark {
    TPoint2D At{};
    std::string Label;
};

// A chart: captions (a title first where the chart has one), the value
// curves and the allowable lines, legend lines as drawn, the ticks of the x
// axis, marked points and, when fixed, the range of the value axis.
struct ChartData {
    std::vector<std::string> Captions;   // chart captions in order
    std::vector<std::string> PanelTitles;  // one per panel, top first; empty: one panel
    std::vector<ChartSeries> Curves;     // the value curves
    std::vector<ChartSeries> Limits;     // allowable lines
    std::vector<std::string> Legend;     // legend lines as drawn, with their "[fr0.0]" tags
    std::vector<std::pair<Extended, std::string>> Ticks;  // x and label of the axis ticks
    std::vector<ChartMark> Marks;
    bool FixedRange = false;  // the value axis from YMin to YMax, else from the curves
    Extended YMin = 0, YMax = 0;
};

}  // namespace kv
