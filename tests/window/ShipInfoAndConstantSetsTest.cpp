// The ship information dialog's contents and the input bar's constant set
// items, on the sample ship.
#include <gtest/gtest.h>

#include <algorithm>

#include "GridWindow.h"
#include "app/ConstantSetCommand.h"
#include "app/forms/ShipInfoDialog.h"
#include "app/window/LoadGrids.h"
#include "model/ShipConventions.h"
#include "model/UnitSettings.h"
#include "numerics/Formats.h"

using namespace kv;
using kvtest::GridWindow;

namespace {

// Returns the first row, header included, whose first cell equals name, or null when none does.
// Empty rows are skipped so row[0] is never read past the end. The pointer points into g.Cells and
// is usable only while g is alive and unchanged.
const std::vector<std::string>* RowNamed(const GridData& g, const std::string& name) {
    for (const auto& row : g.Cells)
        if (!row.empty() && row[0] == name) return &row;
    return nullptr;
}

std::string PanelText(const std::vector<AuxPanel>& panels, const std::string& label) {
    for (const AuxPanel& p : panels)
        if (p.Label == label) return p.Text;
    // A missing label gives a marker text rather than an empty string, so a failed comparison
    // names the label instead of quietly matching an empty expected text.
    return "<missing " + label + ">";
}

// Parses a cell's text into a number. A text that does not parse adds a non-fatal failure showing
// that text and returns 0.
Extended Num(const std::string& text) {
    Extended v = 0;
    EXPECT_TRUE(TryTextToFloat(text, v)) << text;
    return v;
}

}  // namespace

TEST(ShipInfoDialog, GroupRowsInOrderAndTheDeadweightWithoutTheLightship) {
    GridWindow w("BALLAST DEPARTURE");
    const ShipInfoData d = ShipInfoDialog(w.s);
    const GridData& g = d.Grid;
    ASSERT_EQ(g.FixedRows, 1);
    EXPECT_EQ(g.Cells[0], (std::vector<std::string>{"GROUP NAME", "WEIGHT", "LCG", "TCG", "VCG", "FSM"}));
    EXPECT_EQ(g.ColWidths, (std::vector<int>{150, 50, 50, 50, 50, 50}));

    std::vector<std::string> expected;
    // The container total row is expected only when ship option 10 is set. The bale total and the
    // totals of groups 1 to 8 always follow it.
    if (w.s.ShipInfo.OptionOn(10)) expected.push_back("CONTAINER TOTAL");
    expected.push_back("BALE CARGO TOTAL");
    for (int grp = 1; grp <= 8; ++grp) expected.push_back(w.s.TankGroup.Groups[size_t(grp)].GroupName.str() + " TOTAL");
    expected.push_back("");  // the separator
    expected.insert(expected.end(), {"LIGHTWEIGHT", "DEADWEIGHT", "DISPLACEMENT"});
    std::vector<std::string> names;
    for (size_t r = 1; r < g.Cells.size(); ++r) names.push_back(g.Cells[r][0]);
    EXPECT_EQ(names, expected);
    // Grid row 0 is the header, so names[i] sits in grid row i+1. With k expected names the empty
    // separator is name k-4, which is grid row k-3. For example, k = 14 puts the separator in grid
    // row 11.
    EXPECT_EQ(d.SeparatorRow, int(expected.size()) - 3);

    // The ballast groups carry weight in this condition, and each row shows
    // its group's summary.
    const auto* ballast = RowNamed(g, w.s.TankGroup.Groups[2].GroupName.str() + " TOTAL");
    ASSERT_NE(ballast, nullptr);
    // The summary for group 2 is at index 3, one above the group number. The assertion below
    // guards against an empty group making the weight check trivial.
    EXPECT_EQ((*ballast)[ShipInfoWeight], FormatFloat("0.00", w.s.CalcData.Summaries[3].Weight));
    EXPECT_GT(w.s.CalcData.Summaries[3].Weight, 0);

    // Deadweight centres: what the displacement's moments leave once the
    // lightship's are taken out.
    const calcdata_rec& c = w.s.CalcData;
    const shipinfo_rec& ship = w.s.ShipInfo;
    ASSERT_GT(c.Deadweight, 0);
    // For example, a displacement of 10000 at LCG 60 and a lightship of 4000 at LCG 50 leave a
    // deadweight of 6000 with LCG (600000 - 200000) / 6000 = 66.667.
    const Extended lcg = (c.Displacement * c.LCG - ship.LightWeight * ship.LightLCG) / c.Deadweight;
    const Extended vcg = (c.Displacement * c.VCG - ship.LightWeight * ship.LightVCG) / c.Deadweight;
    const auto* dwt = RowNamed(g, "DEADWEIGHT");
    ASSERT_NE(dwt, nullptr);
    EXPECT_EQ((*dwt)[ShipInfoWeight], FormatFloat("0.00", c.Deadweight));
    // The LCG cell is compared after the ship's longitudinal display convention is applied; VCG
    // needs no conversion. The 0.0011 tolerance covers the cells' three-decimal rounding.
    EXPECT_NEAR(double(Num((*dwt)[ShipInfoLCG])), double(ToDisplayLong(ship, lcg)), 0.0011);
    EXPECT_NEAR(double(Num((*dwt)[ShipInfoVCG])), double(vcg), 0.0011);
    const auto* disp = RowNamed(g, "DISPLACEMENT");
    ASSERT_NE(disp, nullptr);
    EXPECT_EQ((*disp)[ShipInfoWeight], FormatFloat("0.00", c.Displacement));
    EXPECT_EQ((*disp)[ShipInfoFSM], FormatFloat("0.00", c.TotalFSM));
}

TEST(ShipInfoDialog, EmptyShipShowsZeroDeadweightCentres) {
    GridWindow w("LIGHTSHIP");
    // With zero deadweight the moment formula above would divide by zero. Instead, the dialog must
    // show 0.000 in all three centre columns.
    ASSERT_EQ(w.s.CalcData.Deadweight, 0);
    const ShipInfoData d = ShipInfoDialog(w.s);
    const auto* dwt = RowNamed(d.Grid, "DEADWEIGHT");
    ASSERT_NE(dwt, nullptr);
    for (int col : {ShipInfoLCG, ShipInfoTCG, ShipInfoVCG}) EXPECT_EQ((*dwt)[size_t(col)], "0.000") << col;
}

TEST(ShipInfoDialog, PanelsInDisplayUnitsAndConventions) {
    GridWindow w("BALLAST DEPARTURE");
    const calcdata_rec& c = w.s.CalcData;
    // Feet and long tons: every length and weight shown converted, with its unit.
    w.s.Config.LengthUnit = 1;
    w.s.Config.WeightUnit = 1;
    RefreshUnits(w.s.Config, w.s.Units);
    const Extended ft = w.s.Units.Length(), lt = w.s.Units.Weight();
    ASSERT_NE(ft, 1);
    const ShipInfoData d = ShipInfoDialog(w.s);
    const std::string lu = " " + w.s.Units.UnitNames[UnitLength];
    struct Case {
        const std::vector<AuxPanel>* panels;
        const char* label;
        std::string text;
    } cases[] = {
        {&d.Vessel, "Vessel Name :", w.s.ShipInfo.ShipName.str()},
        {&d.Vessel, "LBP :", FormatFloat("0.000", w.s.ShipInfo.LBP * ft) + lu},
        {&d.Vessel, "Draft at F.Mark", FormatFloat("0.000", c.MarkDraftFwd * ft) + lu},
        {&d.Variables, "Draft at M.S", FormatFloat("0.000", c.DraftMean * ft) + lu},
        {&d.Variables, "Trim", FormatFloat("0.000", ToDisplayTrim(w.s.ShipInfo, c.Trim) * ft) + lu},
        {&d.Variables, "KGo Actual", FormatFloat("0.000", (c.VCG + c.Stab.FSC) * ft) + lu},
        {&d.Variables, "LCF", FormatFloat("0.000", ToDisplayLong(w.s.ShipInfo, c.LCF) * ft) + lu},
        {&d.Variables, "MTC", FormatFloat("0.000", c.MTC * lt * ft) + " " + w.s.Units.UnitNames[UnitWeight] + "-" +
                                  w.s.Units.UnitNames[UnitLength]},
    };
    for (const Case& k : cases) EXPECT_EQ(PanelText(*k.panels, k.label), k.text) << k.label;
    const auto* disp = RowNamed(d.Grid, "DISPLACEMENT");
    ASSERT_NE(disp, nullptr);
    EXPECT_EQ((*disp)[ShipInfoWeight], FormatFloat("0.00", c.Displacement * lt));
}

TEST(ConstantSetItems, OneItemPerSetAndAClickLoadsItsConstants) {
    GridWindow w("BALLAST DEPARTURE");
    // The stored set copies the items of load list 8, so its items line up with the constant rows.
    // Item i is given weight 10(i+1) at VCG 12.
    const size_t items = w.s.LoadData.Loads[8].Items.size();
    ASSERT_GT(items, 1u);
    dwcinfo_rec stores;
    stores.DwcName.set("STORES");
    stores.DwcLoads = w.s.LoadData.Loads[8].Items;
    for (size_t i = 0; i < items; ++i) {
        stores.DwcLoads[i].Weight = 10.0L * Extended(i + 1);
        stores.DwcLoads[i].VCG = 12;
    }
    w.s.DwcList.push_back(stores);
    // One caption per DwcList entry: the first is USER INPUT and the set just added is last.
    const std::vector<std::string> captions = ConstantSetItems(w.s);
    ASSERT_EQ(captions.size(), w.s.DwcList.size());
    EXPECT_EQ(captions.front(), "USER INPUT");
    EXPECT_EQ(captions.back(), "STORES");

    const Extended before = w.s.CalcData.Displacement;
    const Extended userWeight = w.s.CalcData.Summaries[9].Weight;
    ASSERT_TRUE(LoadConstantSetItem(w.cycle, int(captions.size()) - 1));
    EXPECT_TRUE(w.s.ConditionModified);
    // The stored weights sum to 10(1+2+…+n) = 10n(n+1)/2; for n = 3 that is 60. Displacement grows
    // by this total less the weight the user input held before.
    const Extended stored = 10.0L * Extended(items * (items + 1) / 2);
    EXPECT_NEAR(double(w.s.CalcData.Summaries[9].Weight), double(stored), 1e-6);
    EXPECT_NEAR(double(w.s.CalcData.Displacement - before), double(stored - userWeight), 1e-6);
    // Every constant row refreshed, then the display.
    EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "row 8 0"), 1);
    EXPECT_EQ(w.calls.back(), "display");
    // The constants' grid shows the loaded set.
    const GridData grid = LoadGrid(w.s, 8);
    // Row 1 of the constants grid is the set's first item, which was stored at 10 tonnes.
    EXPECT_EQ(grid.Cells[1][ConstColWeight], FormatC("%.2f", 10.0));

    // "USER INPUT" still holds what the officer had typed: a click restores it.
    ASSERT_TRUE(LoadConstantSetItem(w.cycle, 0));
    EXPECT_NEAR(double(w.s.CalcData.Summaries[9].Weight), double(userWeight), 1e-9);
    EXPECT_NEAR(double(w.s.CalcData.Displacement), double(before), 1e-9);
}

TEST(ConstantSetItems, AnIndexOutsideTheListChangesNothing) {
    GridWindow w("BALLAST DEPARTURE");
    // -1 and the list size lie just outside the valid range 0 to size-1. Neither may mark the
    // condition modified or record any window call.
    for (int index : {-1, int(w.s.DwcList.size())}) {
        EXPECT_FALSE(LoadConstantSetItem(w.cycle, index)) << index;
        EXPECT_FALSE(w.s.ConditionModified);
        EXPECT_TRUE(w.calls.empty());
    }
}
