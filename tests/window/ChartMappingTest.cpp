// Where a chart's values lie in its view: the ranges drawn, the mapping of
// pixels to values (the hold mass chart's cursor read-out) and the axis
// labels kept inside the view.
#include <gtest/gtest.h>

#include <vector>

#include "app/forms/CargoMassDialog.h"
#include "app/window/ChartMapping.h"

using namespace kv;

namespace {

ChartData TwoCurves() {
    ChartData c;
    c.Curves.push_back({"max", {{2.0, 1000.0}, {8.0, 4000.0}}});
    c.Curves.push_back({"min", {{2.0, 200.0}, {8.0, 600.0}}});
    return c;
}

}  // namespace

TEST(ChartMapping, RangesAsDrawn) {
    ChartData c = TwoCurves();
    AxisRange x;
    ASSERT_TRUE(ChartXRange(c, x));
    EXPECT_DOUBLE_EQ(x.Lo, 2.0);
    EXPECT_DOUBLE_EQ(x.Hi, 8.0);
    // Zero is in the value range, with 5 % room both ways.
    AxisRange y = ChartYRange(c, 0);
    EXPECT_DOUBLE_EQ(y.Lo, -200.0);
    EXPECT_DOUBLE_EQ(y.Hi, 4200.0);
    // A mark widens the top panel; a fixed range is taken as it is.
    c.Marks.push_back({{9.0, -1000.0}, "(9,-1000)"});
    ASSERT_TRUE(ChartXRange(c, x));
    EXPECT_DOUBLE_EQ(x.Hi, 9.0);
    EXPECT_DOUBLE_EQ(ChartYRange(c, 0).Lo, -1000.0 - 5000.0 * 0.05);
    c.FixedRange = true;
    c.YMin = -10;
    c.YMax = 10;
    EXPECT_DOUBLE_EQ(ChartYRange(c, 0).Lo, -10.0);
    EXPECT_DOUBLE_EQ(ChartYRange(c, 0).Hi, 10.0);

    // Flat and empty charts never give a range of zero width.
    ChartData flat;
    flat.Curves.push_back({"", {{3.0, 0.0}, {3.0, 0.0}}});
    ASSERT_TRUE(ChartXRange(flat, x));
    EXPECT_DOUBLE_EQ(x.Hi - x.Lo, 1.0);
    y = ChartYRange(flat, 0);
    EXPECT_DOUBLE_EQ(y.Lo, -1.0);
    EXPECT_DOUBLE_EQ(y.Hi, 1.0);
    EXPECT_FALSE(ChartXRange(ChartData{}, x));

    // Each panel has its own values.
    ChartData panels;
    panels.PanelTitles = {"S.F", "B.M"};
    panels.Curves.push_back({"", {{0.0, 50.0}, {1.0, 100.0}}, 0});
    panels.Curves.push_back({"", {{0.0, -3000.0}, {1.0, 0.0}}, 1});
    EXPECT_EQ(ChartPanelCount(panels), 2);
    EXPECT_DOUBLE_EQ(ChartYRange(panels, 0).Hi, 105.0);
    EXPECT_DOUBLE_EQ(ChartYRange(panels, 1).Lo, -3150.0);
}

// The read-out under the mouse: the pixel mapped back to the draft and the
// mass the chart draws there; nothing off the plot area.
TEST(ChartMapping, CargoMassCursorReadsThePlot) {
    ChartPlotArea plot{60, 30, 600, 400, {2.0, 8.0}, {-200.0, 4200.0}};
    const struct {
        double px, py;
        const char* draft;
        const char* mass;
    } cases[] = {
        {60, 30, "2.000", "4200.0"},    // top left
        {660, 430, "8.000", "-200.0"},  // bottom right
        {360, 230, "5.000", "2000.0"},  // centre
        {160, 130, "3.000", "3100.0"},
    };
    for (const auto& c : cases) {
        const CargoMassCursor r = CargoMassCursorAt(plot, c.px, c.py);
        EXPECT_EQ(r.Draft, c.draft) << c.px << "," << c.py;
        EXPECT_EQ(r.Weight, c.mass) << c.px << "," << c.py;
        // The same pixel the painting puts these values at.
        const TPoint2D v = plot.ValueAt(c.px, c.py);
        EXPECT_NEAR(plot.PixelX(v.X), c.px, 1e-9);
        EXPECT_NEAR(plot.PixelY(v.Y), c.py, 1e-9);
    }
    for (auto [px, py] : {std::pair{59.0, 100.0}, std::pair{661.0, 100.0}, std::pair{100.0, 29.0},
                          std::pair{100.0, 431.0}}) {
        const CargoMassCursor r = CargoMassCursorAt(plot, px, py);
        EXPECT_TRUE(r.Draft.empty() && r.Weight.empty()) << px << "," << py;
    }
    EXPECT_TRUE(CargoMassCursorAt(ChartPlotArea{}, 0, 0).Draft.empty()) << "no chart drawn yet";
}

// Axis labels stay inside the view: one at either end is moved inward,
// labels that would overlap the one before are left out.
TEST(ChartMapping, AxisLabelsStayInsideTheView) {
    const double length = 500;
    const std::vector<double> centres = {0, 100, 110, 250, 495, 500};
    const std::vector<double> widths = {40, 40, 40, 40, 40, 40};
    const std::vector<double> at = PlaceAxisLabels(centres, widths, length);
    ASSERT_EQ(at.size(), centres.size());
    EXPECT_DOUBLE_EQ(at[0], 0.0) << "moved right to the left edge";
    EXPECT_DOUBLE_EQ(at[1], 80.0);
    EXPECT_EQ(at[2], -1) << "would overlap the label before";
    EXPECT_DOUBLE_EQ(at[3], 230.0);
    EXPECT_DOUBLE_EQ(at[4], 460.0) << "moved left to end at the right edge";
    EXPECT_EQ(at[5], -1) << "the same place as the one before";
    for (size_t i = 0; i < at.size(); ++i) {
        if (at[i] >= 0) {
            EXPECT_LE(at[i] + widths[i], length) << i;
        }
    }
    EXPECT_EQ(PlaceAxisLabels({10}, {600}, length), std::vector<double>{-1}) << "wider than the view";
}
