/*
 * Derives the value ranges a chart is drawn with, and places labels along an axis of pixels. Each
 * range is gathered through a Span from the points of the curves and limit lines and from the
 * marks. The Span skips values that are not finite. Each range is then widened so it never has
 * zero length. ChartYRange counts the panels first, so that a negative panel number folds onto
 * panel 0.
 */
#include "app/window/ChartMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// Starts inverted (Lo is +inf, Hi is -inf), so the first finite value sets both ends; Empty stays
// true until one arrives.
struct Span {
    double Lo = std::numeric_limits<double>::infinity();
    double Hi = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        if (!std::isfinite(v)) return;
        Lo = std::min(Lo, v);
        Hi = std::max(Hi, v);
    }
    bool Empty() const { return !(Lo <= Hi); }
};

}  // namespace

int ChartPanelCount(const ChartData& chart) {
    int panels = std::max<int>(1, int(chart.PanelTitles.size()));
    for (const auto* list : {&chart.Curves, &chart.Limits})
        for (const ChartSeries& s : *list) panels = std::max(panels, s.Panel + 1);
    return panels;
}

bool ChartXRange(const ChartData& chart, AxisRange& x) {
    Span s;
    for (const auto* list : {&chart.Curves, &chart.Limits})
        for (const ChartSeries& c : *list)
            for (const TPoint2D& p : c.Points) s.Add(p.X);
    for (const ChartMark& m : chart.Marks) s.Add(m.At.X);
    if (s.Empty()) return false;
    // A single x value, such as every point at 5, gives 5..6, so the division by Hi - Lo in the
    // plot area never meets zero.
    x = {s.Lo, s.Hi == s.Lo ? s.Lo + 1 : s.Hi};
    return true;
}

AxisRange ChartYRange(const ChartData& chart, int panel) {
    const int panels = ChartPanelCount(chart);
    Span y;
    if (chart.FixedRange && panels == 1) {
        y.Lo = double(chart.YMin);
        y.Hi = double(chart.YMax);
    } else {
        for (const auto* list : {&chart.Curves, &chart.Limits})
            for (const ChartSeries& c : *list)
                if (std::clamp(c.Panel, 0, panels - 1) == panel)
                    for (const TPoint2D& p : c.Points) y.Add(p.Y);
        if (panel == 0)
            for (const ChartMark& m : chart.Marks) y.Add(m.At.Y);
        if (y.Empty()) y.Lo = y.Hi = 0;
        // Zero always lies inside the range: values 2..10 become 0..10, then the 5 % pad of 0.5
        // gives -0.5..10.5.
        y.Add(0);
        const double pad = (y.Hi - y.Lo) * 0.05;
        y.Lo -= pad;
        y.Hi += pad;
    }
    // Both a fixed range whose YMin equals YMax and a computed range of only zeros end here; 0..0
    // becomes -1..1.
    if (y.Hi == y.Lo) {
        y.Lo -= 1;
        y.Hi += 1;
    }
    return {y.Lo, y.Hi};
}

std::vector<double> PlaceAxisLabels(const std::vector<double>& centres, const std::vector<double>& widths,
                                    double length, double gap) {
    std::vector<double> left(centres.size(), -1);
    double lastRight = -std::numeric_limits<double>::infinity();
    // Labels are taken in order, and each is checked only against the last label placed; a skipped
    // label keeps -1.
    for (size_t i = 0; i < centres.size() && i < widths.size(); ++i) {
        const double w = widths[i];
        if (w > length) continue;
        // Clamping keeps the label inside 0..length: centre 3 with width 20 on a length of 100
        // gives left 0 rather than -7.
        const double at = std::clamp(centres[i] - w / 2, 0.0, length - w);
        if (at < lastRight + gap) continue;
        left[i] = at;
        lastRight = at + w;
    }
    return left;
}

}  // namespace kv
