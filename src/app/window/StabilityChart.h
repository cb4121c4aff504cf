// The stability chart of the stability page as data: the scales, the angle
// ticks, the axis titles and the lines to draw (the righting-lever curve,
// the line at the angle of the largest lever, the dynamic stability and,
// on the grain page, the grain heeling arm and the end of the residual
// area). Levers are in metres; the labels are in the display length unit.
// The window paints it into its plot area, the value axis from 0 at the
// bottom to YMax at the top.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/kvGlobal.h"

namespace kv {

// A line of the chart, joined point to point, in one colour (0xBBGGRR).
struct StabilityChartLine {
    std::string Name;  // "GZ", "Max GZ", "Dynamic stability", "Grain heeling arm", "Grain area end"
    int32_t Color = 0;
    std::vector<TPoint2D> Points;  // x in degrees, y in metres (m-rad for the dynamic stability)
};

struct StabilityChartData {
    // The plot area inside the paint box, in pixels from each edge; framed
    // in black.
    int InsetLeft = 30, InsetTop = 20, InsetRight = 20, InsetBottom = 30;
    Extended XMax = 0;  // the last angle of the cross curves
    Extended YMax = 0.001L;
    int AngleColumns = 0;  // the heel angles of the cross curves
    // Whole angles at every 10 degrees below XMax, each with its label and a
    // dotted vertical line.
    std::vector<std::pair<Extended, std::string>> AngleTicks;
    std::string XTitle;  // "Heeling Angle in DEG", right-aligned below the plot
    std::string YTitle;  // "Righting lever (m)", written vertically
    std::vector<StabilityChartLine> Lines;
};

// The chart of the last calculation. The grain lines come with the grain
// page (StabilityView 1) when grain stability was computed.
StabilityChartData StabilityChart(const KvState& state);

// The horizontal divisions for a paint box of the given size in pixels:
// trunc(AngleColumns x height / width) of them (at least one), each line's
// lever in metres with its label in the display length unit, "0.00", from
// 0 at the bottom to YMax.
std::vector<std::pair<Extended, std::string>> LeverDivisions(const StabilityChartData& chart,
                                                             const UnitState& units, int width, int height);

// 1.2 x the largest lever rounded to one decimal (half to even), or 0.001
// when that is not positive (or not a number).
Extended StabilityChartYMax(Extended maxGZ);

}  // namespace kv
