// The main window's logic that needs no condition: which parts of the
// window a ship shows, the rotation of the status messages, and the
// stability chart drawn from a given curve.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/window/MessageRotation.h"
#include "app/window/StabilityChart.h"
#include "app/window/WindowColors.h"
#include "app/window/WindowFeatures.h"
#include "calc/Flooding.h"
#include "calc/Grain.h"
#include "calc/HoldMass.h"
#include "calc/Torsion.h"
#include "model/UnitSettings.h"
#include "numerics/Angles.h"
#include "numerics/GeoSpline.h"

using namespace kv;

// Each case names the feature flags that one ship option, or service mode, turns on: they must all
// be false for a default state and true once the option is enabled. Setting only the option's Text
// to "1" must leave them off, so the features follow Enabled and not the text.
TEST(WindowFeatures, ShipOptionsAndServiceModeSwitchTheirParts) {
    struct Case {
        const char* what;
        std::vector<int> options;
        bool service;
        std::function<bool(const WindowFeatures&)> shown;
    };
    const Case cases[] = {
        {"containers", {OptionContainers}, false,
         [](const WindowFeatures& f) {
             return f.ContainerMenu && f.EdiItems && f.ContainerCodeSetting && f.InputTabs[0].Visible;
         }},
        {"cargo mass", {OptionCargoMassLimits}, false, [](const WindowFeatures& f) { return f.CheckCargoMass; }},
        {"grain", {OptionGrainStability}, false, [](const WindowFeatures& f) { return f.GrainItem; }},
        {"flooding", {OptionHoldFlooding}, false, [](const WindowFeatures& f) { return f.HoldFloodingItem; }},
        {"torsion", {OptionTorsion}, false, [](const WindowFeatures& f) { return f.TorsionalMomentItem; }},
        {"sequence", {OptionLoadingSequence}, false,
         [](const WindowFeatures& f) { return f.StepToolBar && f.LoadUnloadSequence; }},
        {"on-line", {OptionOnlineLink}, false,
         [](const WindowFeatures& f) { return f.OnlineToolBar && f.OnlineStatusBox; }},
        {"trim correction", {OptionTrimCorrection}, false, [](const WindowFeatures& f) { return f.CorrectionToolBar; }},
        {"heel correction", {OptionHeelCorrection}, false, [](const WindowFeatures& f) { return f.CorrectionToolBar; }},
        {"tween deck", {OptionTweenDeck}, false,
         [](const WindowFeatures& f) { return f.TweenDeckSetting && f.CargoDisplayColumns == 4; }},
        {"service mode", {}, true, [](const WindowFeatures& f) { return f.TestReport && f.AssignApprovedCondition; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KvState off;
        EXPECT_FALSE(c.shown(FeaturesForShip(off)));
        KvState on;
        on.ServiceMode = c.service;
        for (int o : c.options) on.ShipInfo.Options[size_t(o)].Enabled = 1;
        EXPECT_TRUE(c.shown(FeaturesForShip(on)));
        // A text alone switches nothing on.
        KvState textOnly;
        for (int o : c.options) textOnly.ShipInfo.Options[size_t(o)].Text.set("1");
        // Service mode has no option slot, so its case skips the text-only check.
        if (!c.options.empty()) EXPECT_FALSE(c.shown(FeaturesForShip(textOnly)));
    }
    KvState all;
    for (auto& o : all.ShipInfo.Options) o.Enabled = 1;
    // Even with every option enabled, CGCalculation stays off.
    EXPECT_FALSE(FeaturesForShip(all).CGCalculation);
}

// GroupCount gives the item count of load groups 0 to 8, and a group's tab is hidden when its
// count is zero: counts 0 at indices 2, 5 and 7 hide Ballast, Lublicate Oil and Miscellenious. The
// container tab, index 9, comes first and is hidden because the containers option is off.
TEST(WindowFeatures, InputTabsInTheirOrderAndHiddenWithoutItems) {
    KvState s;
    s.ShipInfo.GroupCount = {2, 3, 0, 1, 1, 0, 4, 0, 5};
    const WindowFeatures f = FeaturesForShip(s);
    const std::vector<InputTab> want{{9, "Container", false},    {0, "Bale Cargo", true},
                                     {1, "Cargo", true},         {2, "Ballast", false},
                                     {3, "Fuel Oil", true},      {4, "Diesel Oil", true},
                                     {5, "Lublicate Oil", false}, {6, "Fresh Water", true},
                                     {7, "Miscellenious", false}, {8, "Constant", true}};
    EXPECT_EQ(f.InputTabs, want);
    // Without the tween deck option the cargo display has two rows; the option inserts the two
    // tween deck rows between them, giving the four columns of the tween deck case above.
    EXPECT_EQ(f.CargoDisplayItems, (std::vector<std::string>{"ON DECK", "IN HOLD"}));
    s.ShipInfo.Options[OptionTweenDeck].Enabled = 1;
    EXPECT_EQ(FeaturesForShip(s).CargoDisplayItems,
              (std::vector<std::string>{"ON DECK", "1ST T/D", "2ND T/D", "IN HOLD"}));
}

// Tick returns the line at the index and advances it, wrapping at the end. SetMessages keeps the
// index and resets it to 0 only when it lies past the end of the new list; an empty list makes
// Tick return "".
TEST(MessageRotation, ShowsEachLineInTurnAndWrapsWhenTheListShrinks) {
    MessageRotation r;
    // Before any messages are set, Tick returns an empty string.
    EXPECT_EQ(r.Tick(), "");
    r.SetMessages({"a", "b", "c"});
    EXPECT_EQ(r.Tick(), "a");
    EXPECT_EQ(r.Tick(), "b");
    // A refresh with the same lines goes on where it was.
    r.SetMessages({"a", "b", "c"});
    EXPECT_EQ(r.Tick(), "c");
    EXPECT_EQ(r.Tick(), "a");
    EXPECT_EQ(r.Tick(), "b");
    // The third line was next; the list now has one.
    r.SetMessages({"x"});
    // The index was 2 (line "c" next) and the new list has one line, so it resets to 0.
    EXPECT_EQ(r.NextIndex(), 0u);
    EXPECT_EQ(r.Tick(), "x");
    EXPECT_EQ(r.Tick(), "x");
    // The one-line list keeps the index at 0, so the new list starts at its first line.
    r.SetMessages({"p", "q"});
    EXPECT_EQ(r.Tick(), "p");
    r.SetMessages({});
    EXPECT_EQ(r.Tick(), "");
    r.SetMessages({"y", "z"});
    // After the empty list the index is 0 again, so the next list starts at its first line.
    EXPECT_EQ(r.Tick(), "y");
}

namespace {

// A state with a cross-curve table of angles 10 to 60 degrees and the GZ
// curve gz(a) = 0.8 sin(3a) (largest 0.8 m at 30 degrees) as its spline.
KvState ChartState() {
    KvState s;
    // Column 1 is headed DISP and columns 2 to 7 carry the angles: j = 2 gives "10" and j = 7
    // gives "60". The chart takes its six angle columns and XMax 60 from these heads.
    xyztable_rec& kn = s.ShipInfo.ShipTables.Tables[KNTableSlot];
    kn.Resize(7, 1, 1);
    kn.ColHeads[1].set("DISP");
    for (int j = 2; j <= 7; ++j) kn.ColHeads[size_t(j)].set(std::to_string((j - 1) * 10));
    TReal1DArray a, g;
    // Thirteen samples at 0, 5, ... 60 degrees feed the spline.
    for (int d = 0; d <= 60; d += 5) {
        a.push_back(d);
        g.push_back(0.8 * std::sin(3.0 * d * double(DegToRad)));
    }
    BuildCubicSpline(a, g, int(a.size()), 0, 0, 0, 0, s.Calc.GZSpline);
    // The largest lever and its angle are set directly; the chart's scale and its Max GZ line are
    // taken from them.
    s.CalcData.Stab.MaxGZ = 0.8;
    s.CalcData.Stab.MaxGZAngle = 30;
    return s;
}

// Returns the first line with that name, or nullptr so that a test can show a line is absent.
const StabilityChartLine* Line(const StabilityChartData& c, const std::string& name) {
    for (const auto& l : c.Lines)
        if (l.Name == name) return &l;
    return nullptr;
}

}  // namespace

// Each case implies the scale is 1.2 x maxGZ rounded to one decimal, halves to even: 0.625 gives
// 0.75 and 0.8, 0.875 gives 1.05 and 1.0. A result of zero, a negative lever or NaN gives 0.001.
TEST(StabilityChart, ScaleRoundsTheLargestLeverHalfToEven) {
    struct Case {
        Extended maxGZ, ymax;
    } cases[] = {{0.8L, 1.0L},  {0.875L, 1.0L},  // 1.05 rounds to even 1.0
                 {0.625L, 0.8L},                 // 0.75 rounds to even 0.8
                 {1.0L, 1.2L},  {0.04L, 0.0L},   // 0.048 rounds to 0: no scale
                 {-0.3L, 0.0L}, {Extended(NAN), 0.0L}};
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.maxGZ));
        // A wanted scale of 0 stands for the 0.001 floor.
        const Extended want = c.ymax > 0 ? c.ymax : Extended(0.001L);
        EXPECT_NEAR(double(StabilityChartYMax(c.maxGZ)), double(want), 1e-12);
    }
}

TEST(StabilityChart, CurvesTicksAndDivisionsOfTheIntactPage) {
    KvState s = ChartState();
    const StabilityChartData c = StabilityChart(s);
    EXPECT_EQ(c.XMax, 60);
    EXPECT_NEAR(double(c.YMax), 1.0, 1e-12);
    EXPECT_EQ(c.AngleColumns, 6);
    // No tick at the last angle, where the frame is.
    ASSERT_EQ(c.AngleTicks.size(), 5u);
    EXPECT_EQ(c.AngleTicks.front().second, "10");
    EXPECT_EQ(c.AngleTicks.back().second, "50");
    EXPECT_EQ(c.XTitle, "Heeling Angle in DEG");
    EXPECT_EQ(c.YTitle, "Righting lever (m)");

    const StabilityChartLine* gz = Line(c, "GZ");
    ASSERT_NE(gz, nullptr);
    EXPECT_EQ(gz->Color, ColorNavy);
    // 61 points, one per degree from 0 to 60, so a point's index is its angle: point 17 lies at 3
    // x 17 = 51 degrees of the sine.
    ASSERT_EQ(gz->Points.size(), 61u);
    EXPECT_NEAR(gz->Points[30].Y, 0.8, 1e-3);
    EXPECT_NEAR(gz->Points[17].Y, 0.8 * std::sin(51 * double(DegToRad)), 2e-3);

    const StabilityChartLine* top = Line(c, "Max GZ");
    ASSERT_NE(top, nullptr);
    // Max GZ is a vertical segment at 30 degrees from the axis up to 0.8.
    ASSERT_EQ(top->Points.size(), 2u);
    EXPECT_EQ(top->Points[0].X, 30);
    EXPECT_EQ(top->Points[0].Y, 0);
    EXPECT_NEAR(top->Points[1].Y, 0.8, 1e-12);

    // The dynamic stability, integral of 0.8 sin(3a) in m-rad: 0.8 / 3 (1 -
    // cos 3a), 0.533 at 60 degrees; all of it lies inside the plot.
    const StabilityChartLine* dyn = Line(c, "Dynamic stability");
    ASSERT_NE(dyn, nullptr);
    EXPECT_EQ(dyn->Color, ColorGreen);
    ASSERT_EQ(dyn->Points.size(), 61u);
    // At 60 degrees 0.8 / 3 x (1 - cos 180) = 0.8 / 3 x 2, about 0.533.
    EXPECT_NEAR(dyn->Points[60].Y, 0.8 / 3 * 2, 2e-3);
    EXPECT_EQ(Line(c, "Grain heeling arm"), nullptr);

    // A box 600 x 400 pixels: trunc(6 x 400 / 600) = 4 divisions.
    UnitState metres;
    // Labels run 0, 0.25, 0.50, 0.75 and 1.00, so four divisions give five.
    const auto div = LeverDivisions(c, metres, 600, 400);
    ASSERT_EQ(div.size(), 5u);
    EXPECT_EQ(div[1].second, "0.25");
    EXPECT_EQ(div[4].second, "1.00");
    UnitState feet;
    config_rec cfg;
    cfg.LengthUnit = 1;
    RefreshUnits(cfg, feet);
    // In feet the top label of 1.00 m reads 3.28.
    EXPECT_EQ(LeverDivisions(c, feet, 600, 400)[4].second, "3.28");
    // A box too flat for one division still has one.
    EXPECT_EQ(LeverDivisions(c, metres, 600, 10).size(), 2u);
}

// MaxGZ 0.25 gives ymax 0.3 (1.2 x 0.25); the dynamic curve stays a single line that stops where
// it would rise above the top.
TEST(StabilityChart, DynamicStabilityOnlyInsideThePlot) {
    KvState s = ChartState();
    // A lower scale: the dynamic stability leaves the plot at its top.
    s.CalcData.Stab.MaxGZ = 0.25;  // ymax 0.3
    const StabilityChartData c = StabilityChart(s);
    std::vector<const StabilityChartLine*> parts;
    for (const auto& l : c.Lines)
        if (l.Name == "Dynamic stability") parts.push_back(&l);
    ASSERT_EQ(parts.size(), 1u);
    const auto& pts = parts[0]->Points;
    for (const TPoint2D& p : pts) EXPECT_LE(p.Y, 0.3);
    // 0.8 / 3 (1 - cos 3a) passes 0.3 at 32.4 degrees.
    EXPECT_EQ(pts.front().X, 0);
    // 1 - cos 3a = 0.3 x 3 / 0.8 gives cos 3a = -0.125 and a near 32.4, so the last whole degree
    // inside the plot is 32.
    EXPECT_EQ(pts.back().X, 32);
}

// Grain lines need both Grain.Computed and StabilityView 1. The arm runs from (0, Lambda0) through
// (40, Lambda40) on to 60, where it reaches 0.2 - 0.04 x 60 / 40 = 0.14; the area ends at the
// smaller of AngleLimit and 40.
TEST(StabilityChart, GrainLinesOnTheGrainPageOnly) {
    KvState s = ChartState();
    s.CalcData.Grain.Computed = true;
    s.CalcData.Grain.Lambda0 = 0.2;
    s.CalcData.Grain.Lambda40 = 0.16;
    s.CalcData.Grain.AngleLimit = 30;
    // On the intact page (view 0) no grain line is drawn even though grain was computed.
    EXPECT_EQ(Line(StabilityChart(s), "Grain heeling arm"), nullptr);
    s.Calc.StabilityView = 1;
    StabilityChartData c = StabilityChart(s);
    const StabilityChartLine* arm = Line(c, "Grain heeling arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->Color, ColorLime);
    ASSERT_EQ(arm->Points.size(), 2u);
    EXPECT_NEAR(arm->Points[0].Y, 0.2, 1e-12);
    EXPECT_EQ(arm->Points[1].X, 60);
    EXPECT_NEAR(arm->Points[1].Y, 0.2 - 0.04 * 60 / 40, 1e-12);  // on through (40, 0.16)
    const StabilityChartLine* end = Line(c, "Grain area end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Points[0].X, 30);
    s.CalcData.Grain.AngleLimit = 50;
    EXPECT_EQ(Line(StabilityChart(s), "Grain area end")->Points[0].X, 40);
    // Grain never computed: nothing to draw.
    s.CalcData.Grain.Computed = false;
    EXPECT_EQ(Line(StabilityChart(s), "Grain heeling arm"), nullptr);
}

// Without the spline no line is drawn, but the ticks from the table remain. A default state has no
// angle columns, so XMax is 0 and there are no ticks.
TEST(StabilityChart, NoCurveWithoutCrossCurvesOrSpline) {
    KvState s = ChartState();
    s.Calc.GZSpline.clear();
    StabilityChartData c = StabilityChart(s);
    EXPECT_TRUE(c.Lines.empty());
    EXPECT_EQ(c.AngleTicks.size(), 5u);
    KvState empty;
    c = StabilityChart(empty);
    EXPECT_EQ(c.XMax, 0);
    EXPECT_TRUE(c.AngleTicks.empty());
    EXPECT_TRUE(c.Lines.empty());
    // A zero box still yields the one-division minimum of two labels.
    EXPECT_EQ(LeverDivisions(c, empty.Units, 0, 0).size(), 2u);
}
