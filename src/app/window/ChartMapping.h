// Where a chart's values lie in its view: the value ranges the chart view
// draws (the same for painting and for the mouse), and the mapping between
// the pixels of a panel's plot area and chart values.
#pragma once

#include <string>
#include <vector>

#include "model/ViewData.h"

namespace kv {

struct AxisRange {
    double Lo = 0, Hi = 1;
};

// Panels of a chart: one per panel title, at least one, and as many as the
// curves name.
int ChartPanelCount(const ChartData& chart);
// The x range of every curve, allowable line and mark; false when the chart
// has no finite point. A single x value is widened to one unit.
bool ChartXRange(const ChartData& chart, AxisRange& x);
// The value range of a panel as drawn: the fixed range where the chart has
// one, else its values and zero with 5 % of room above and below; a flat
// range is widened by one unit each way.
AxisRange ChartYRange(const ChartData& chart, int panel);

// A panel's plot area in pixels with the values at its edges.
struct ChartPlotArea {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    AxisRange X, Y;

    double PixelX(double x) const { return Left + (x - X.Lo) / (X.Hi - X.Lo) * Width; }
    double PixelY(double y) const { return Top + (Y.Hi - y) / (Y.Hi - Y.Lo) * Height; }
    bool Contains(double px, double py) const {
        return Width > 0 && Height > 0 && px >= Left && px <= Left + Width && py >= Top && py <= Top + Height;
    }
    // The chart value at a pixel (x grows to the right, values upwards).
    TPoint2D ValueAt(double px, double py) const {
        return {X.Lo + (px - Left) / Width * (X.Hi - X.Lo), Y.Hi - (py - Top) / Height * (Y.Hi - Y.Lo)};
    }
};

// Labels along an axis of `length` pixels: each label wants to be centred
// on its position; it is moved inward where it would cross either end, and
// left out where it would come closer than `gap` to the label before it.
// Returns the left edge of each label, or -1 for a label left out.
std::vector<double> PlaceAxisLabels(const std::vector<double>& centres, const std::vector<double>& widths,
                                    double length, double gap = 4);

}  // namespace kv
