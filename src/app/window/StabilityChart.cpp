/*
 * Turns the last calculation into chart data: the scales, angle ticks and axis titles come first,
 * then the GZ spline is sampled at each whole degree from 0 to the last cross-curve angle. Those
 * samples give the righting-lever curve, and the spline's integral, converted to metre-radians,
 * gives the dynamic stability curve, which is kept only where it lies inside the value range. A
 * Max GZ marker is added when its values are finite, and the grain lines are added on the grain
 * page. LeverDivisions is separate and depends only on the chart and the paint box size.
 */
#include "app/window/StabilityChart.h"

#include <cmath>

#include "app/window/WindowColors.h"
#include "calc/StabProc.h"
#include "numerics/Angles.h"
#include "numerics/Formats.h"
#include "numerics/GeoSpline.h"

namespace kv {

namespace {

constexpr Extended TickStep = 10;       // degrees between the angle ticks
constexpr Extended GrainArmAngle = 40;  // the heeling arm is given at 0 and 40 degrees

// The parts of a curve that lie inside 0..ymax, each a line of its own.
void AddInsideParts(std::vector<StabilityChartLine>& lines, const StabilityChartLine& curve, Extended ymax) {
    // Each run of points inside 0..ymax becomes its own line with the curve's name and colour; for
    // example, y values 0.1, 0.5, -0.2, 0.3 with ymax 1 give two lines, [0.1, 0.5] and [0.3].
    StabilityChartLine part{curve.Name, curve.Color, {}};
    for (const TPoint2D& p : curve.Points) {
        if (p.Y >= 0 && p.Y <= ymax) {
            part.Points.push_back(p);
            continue;
        }
        if (!part.Points.empty()) lines.push_back(part);
        part.Points.clear();
    }
    if (!part.Points.empty()) lines.push_back(part);
}

}  // namespace

Extended StabilityChartYMax(Extended maxGZ) {
    // 1.2 x 10 taken as the exact 12, so that a half is a half; the default
    // rounding takes it to the even neighbour.
    const Extended y = std::nearbyint(12 * maxGZ) / 10;
    // A NaN y fails the comparison and also gives 0.001; for example, maxGZ 0.85 gives 12 × 0.85 =
    // 10.2, which rounds to 10 and yields 1.0, while maxGZ 0.125 gives 1.5, which rounds to 2 and
    // yields 0.2.
    return y > 0 ? y : Extended(0.001L);
}

StabilityChartData StabilityChart(const KvState& state) {
    const calcdata_rec& c = state.CalcData;
    const stabsummary_rec& st = c.Stab;
    StabilityChartData chart;
    chart.XMax = LastCrossCurveAngle(state.ShipInfo);
    chart.YMax = StabilityChartYMax(st.MaxGZ);
    const xyztable_rec& kn = state.ShipInfo.ShipTables.KNTable();
    // One column fewer than the KN table has; a table with one column or none gives zero.
    chart.AngleColumns = kn.ColCount > 1 ? kn.ColCount - 1 : 0;
    chart.XTitle = "Heeling Angle in DEG";
    chart.YTitle = "Righting lever (" + state.Units.UnitNames[UnitLength] + ")";
    // Ticks start at 10 and stay strictly below XMax, so an XMax of 60 gives ticks at 10 through
    // 50.
    for (Extended a = TickStep; a < chart.XMax; a += TickStep) chart.AngleTicks.emplace_back(a, FormatFloat("0", a));

    const TReal1DArray& spline = state.Calc.GZSpline;
    // Without a spline or a positive XMax, only the scales, titles and ticks are returned.
    if (spline.empty() || !(chart.XMax > 0)) return chart;

    // An XMax of 57.5 samples degrees 0 to 57, which is 58 points per curve.
    const int last = int(std::trunc(chart.XMax));
    StabilityChartLine gz{"GZ", ColorNavy, {}};
    StabilityChartLine dynamic{"Dynamic stability", ColorGreen, {}};
    for (int a = 0; a <= last; ++a) {
        gz.Points.push_back({double(a), SplineInterpolation(spline, a)});
        // The integral is taken over degrees, so multiplying by DegToRad turns it into
        // metre-radians.
        dynamic.Points.push_back({double(a), double(SplineIntegration(spline, a) * DegToRad)});
    }
    chart.Lines.push_back(std::move(gz));
    if (std::isfinite(double(st.MaxGZ)) && std::isfinite(double(st.MaxGZAngle)))
        chart.Lines.push_back({"Max GZ", ColorNavy, {{double(st.MaxGZAngle), 0}, {double(st.MaxGZAngle), double(st.MaxGZ)}}});
    // The dynamic curve's parts come after GZ and Max GZ in Lines, and are drawn in that order.
    AddInsideParts(chart.Lines, dynamic, chart.YMax);

    const grainsummary_rec& g = c.Grain;
    if (state.Calc.StabilityView == 1 && g.Computed) {
        // The arm runs through Lambda0 at 0° and Lambda40 at 40° and is extended to XMax; for
        // example, 0.20 and 0.16 give a slope of -0.001 per degree, so 0.14 at 60°.
        const Extended slope = (g.Lambda40 - g.Lambda0) / GrainArmAngle;
        chart.Lines.push_back({"Grain heeling arm",
                               ColorLime,
                               {{0, double(g.Lambda0)}, {double(chart.XMax), double(g.Lambda0 + slope * chart.XMax)}}});
        // The area end is at the smaller of AngleLimit and 40°.
        const Extended end = g.AngleLimit < GrainArmAngle ? g.AngleLimit : GrainArmAngle;
        chart.Lines.push_back({"Grain area end", ColorLime, {{double(end), 0}, {double(end), double(chart.YMax)}}});
    }
    return chart;
}

std::vector<std::pair<Extended, std::string>> LeverDivisions(const StabilityChartData& chart,
                                                             const UnitState& units, int width, int height) {
    // For example, 6 angle columns in a box 400 wide and 300 high give trunc(4.5) = 4 divisions,
    // so five lines at 0, YMax/4, ..., YMax; a width of zero or less gives a single division.
    int m = width > 0 ? int(Extended(chart.AngleColumns) * height / width) : 0;
    if (m < 1) m = 1;
    std::vector<std::pair<Extended, std::string>> lines;
    for (int k = 0; k <= m; ++k) {
        const Extended y = chart.YMax * k / m;
        lines.emplace_back(y, FormatFloat("0.00", y * units.Length()));
    }
    return lines;
}

}  // namespace kv
