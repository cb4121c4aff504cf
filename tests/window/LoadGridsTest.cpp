// What the input grids show on the sample ship: headings with their units,
// the rows in display units, the cargo rows by cargo type, the constant
// grid's closing rows, the bale cargo grid and the selected-tank grid, and
// which cells take input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridWindow.h"
#include "app/window/LoadGrids.h"
#include "calc/TankContents.h"
#include "model/CodeFiles.h"
#include "model/ShipConventions.h"
#include "model/UnitSettings.h"
#include "numerics/Formats.h"

using namespace kv;
using kvtest::GridWindow;

namespace {

// Writes all four unit settings first and only then calls RefreshUnits, so the unit data in
// s.Units is rebuilt from the new settings before any grid is built from the state.
void SetUnits(KvState& s, int length, int volume, int weight, int density) {
    s.Config.LengthUnit = length;
    s.Config.VolumeUnit = volume;
    s.Config.WeightUnit = weight;
    s.Config.DensityUnit = density;
    RefreshUnits(s.Config, s.Units);
}

// The cells of an item row (grid row item + 1).
const std::vector<std::string>& Row(const GridData& g, int item) { return g.Cells.at(size_t(item) + 1); }

// Grid row 0 is the heading row (FixedRows is 1), so item i sits on grid row i + 1. Walks that
// row's cells left to right, so the result lists the editable column indices in ascending order,
// or is empty when no cell takes input.
std::vector<int> EditableColumns(const GridData& g, int item) {
    std::vector<int> cols;
    const size_t row = size_t(item) + 1;
    for (size_t c = 0; c < g.Cells.at(row).size(); ++c)
        if (g.Style(row, c).Editable) cols.push_back(int(c));
    return cols;
}

}  // namespace

// Each case sets its units before building the grid, so the cases do not depend on their order.
// Only heading row 0 of the grid that SetupGrid returns is checked, at the case's group and
// column.
TEST(LoadGrids, HeadingsNameTheUnitsOfTheSettings) {
    struct Case {
        bool imperial;
        int group, column;
        const char* heading;
    };
    const Case cases[] = {
        {false, 2, TankColName, "Compartment name"},
        {false, 2, TankColLevel, "Level\n[m]"},
        {false, 2, TankColVolume, "Volume\n[CuM]"},
        {false, 2, TankColPercent, "Volume(%)"},
        {false, 2, TankColDensity, "S.G\n[MT/CuM]"},
        {false, 2, TankColFSM, "FSM\n[Mt-m]"},
        {false, 1, CargoColSF, "S.G\n[MT/CuM]"},
        {false, 1, CargoColGHM, "GHM\n[Mt-m]"},
        {false, 8, ConstColName, "Constant Items"},
        {false, 8, ConstColAftEnd, "Aft end\n[m]"},
        {false, 0, BaleColPosX, "Pos.X\n[m]"},
        {false, 0, BaleColWhere, "Where"},
        // feet, barrels, long tons and stowage factors in cubic feet per tonne
        {true, 2, TankColLevel, "Level\n[ft]"},
        {true, 2, TankColCapacity, "Capacity\n[bbl]"},
        {true, 2, TankColDensity, "Density\n[MT/CuM]"},  // tanks always show densities
        {true, 1, CargoColSF, "S.F\n[CuFT/MT]"},
        {true, 1, CargoColUllage, "Ullage\n[ft]"},
        {true, 1, CargoColFSM, "FSM\n[Lt-ft]"},
        {true, 8, ConstColWeight, "Weight\n[Lt]"},
        {true, 0, BaleColWeight, "Weight\n[Lt]"},
    };
    GridWindow w("BALLAST DEPARTURE");
    for (const Case& c : cases) {
        // The settings 1, 1, 1, 3 are the ones the cases mark imperial; the all-zero settings give
        // the metric headings.
        if (c.imperial) SetUnits(w.s, 1, 1, 1, 3);
        else SetUnits(w.s, 0, 0, 0, 0);
        const GridData g = SetupGrid(w.s, c.group);
        ASSERT_EQ(g.FixedRows, 1);
        EXPECT_EQ(g.Cells.at(0).at(size_t(c.column)), c.heading) << c.group << "/" << c.column;
    }
}

// A grid has one heading row, then one row per item, then extraRows. The bale group 0 adds one
// empty row for a new item, and the constant group 8 adds three closing rows.
TEST(LoadGrids, ColumnsAndRowsOfEachGroup) {
    GridWindow w("HEAVY LIFT");
    const KvState& s = w.s;
    ASSERT_FALSE(s.LoadData.BaleList.empty());
    struct Case {
        int group;
        size_t extraRows;  // after the items
        std::vector<int> widths;
    };
    // The widths list gives both the column widths and the column count that every row, heading
    // included, must match. Groups 2 and 7 share one tank layout.
    const Case cases[] = {
        {0, 1, {30, 60, 60, 60, 60, 60}},
        {1, 0, {30, 180, 80, 60, 80, 80, 80, 80, 80, 70, 80, 70, 70, 70, 70, 70, 70, 70}},
        {2, 0, {30, 180, 80, 60, 80, 80, 80, 80, 80, 80, 80, 80, 80, 60}},
        {7, 0, {30, 180, 80, 60, 80, 80, 80, 80, 80, 80, 80, 80, 80, 60}},
        {8, 3, {30, 180, 80, 80, 80, 80, 80, 80, 80}},
    };
    for (const Case& c : cases) {
        const GridData g = LoadGrid(s, c.group);
        // Items come from BaleList for group 0 and from the tank group for the others. For
        // example, 4 bale items give 1 + 4 + 1 = 6 rows.
        const size_t items = c.group == 0 ? s.LoadData.BaleList.size() : s.TankGroup.Groups[size_t(c.group)].Tanks.size();
        EXPECT_EQ(g.ColWidths, c.widths) << c.group;
        EXPECT_EQ(g.Cells.size(), 1 + items + c.extraRows) << c.group;
        for (const auto& row : g.Cells) EXPECT_EQ(row.size(), c.widths.size()) << c.group;
        // Column 0 numbers the items from 1, not from 0.
        EXPECT_EQ(Row(g, 0).at(0), "1") << c.group;
    }
    // The bale cargo grid ends with an empty row for a new item.
    const GridData bale = LoadGrid(s, 0);
    // Every cell of the final row must be empty, not just the first.
    for (const auto& cell : bale.Cells.back()) EXPECT_EQ(cell, "");
}

// One ballast tank at 100 m3 of 1.025 t/m3, in metric and in imperial units.
TEST(LoadGrids, TankRowInDisplayUnits) {
    GridWindow w("BALLAST DEPARTURE");
    // Fails with the lookup's -1 before that index could be used in Load or Result.
    const int fp = w.Item(2, "FORE PEAK TANK");
    ASSERT_GE(fp, 0);
    w.Load(2, fp).Volume = 100;
    w.Load(2, fp).Density = 1.025L;
    // UpdateTankItem recomputes only this item's result, so r and the grid below reflect the new
    // volume and density without a full recalculation.
    UpdateTankItem(w.s, 2, fp);
    const TankResult& r = w.Result(2, fp);
    const Extended capacity = w.Tank(2, fp).MaxVolume;

    GridData g = LoadGrid(w.s, 2);
    EXPECT_EQ(Row(g, fp)[TankColNo], FormatC("%d", fp + 1));
    EXPECT_EQ(Row(g, fp)[TankColName], "FORE PEAK TANK");
    EXPECT_EQ(Row(g, fp)[TankColCapacity], FormatC("%.1f", capacity));
    EXPECT_EQ(Row(g, fp)[TankColVolume], "100.00");
    // Percent full is the volume over the capacity times 100. For example, a 200 m3 capacity gives
    // 50.000.
    EXPECT_EQ(Row(g, fp)[TankColPercent], FormatC("%.3f", 100 / capacity * 100));
    EXPECT_EQ(Row(g, fp)[TankColDensity], "1.0250");
    // Weight is volume times density: 100 x 1.025 = 102.50.
    EXPECT_EQ(Row(g, fp)[TankColWeight], "102.50");
    EXPECT_EQ(Row(g, fp)[TankColLevel], FormatC("%.3f", r.Level));
    EXPECT_EQ(Row(g, fp)[TankColSetFSM], "Actual");
    EXPECT_EQ(Row(g, fp)[TankColOnline], "NoSensor");
    // Style takes the grid row, which is the item index plus one.
    EXPECT_EQ(g.Style(size_t(fp) + 1, TankColOnline).Color, ColorButtonFace);

    // Only the display units change. The contents stay the same, so r and capacity from above are
    // still the values in metric units.
    SetUnits(w.s, 1, 1, 1, 3);
    g = LoadGrid(w.s, 2);
    EXPECT_EQ(Row(g, fp)[TankColVolume], "628.98");                      // 100 x 6.28982
    EXPECT_EQ(Row(g, fp)[TankColWeight], "100.88");                      // 102.5 x 0.984206439269
    EXPECT_EQ(Row(g, fp)[TankColDensity], "1.0250");                     // tanks keep densities
    // The level and FSM are converted from the stored metric result at format time: the level by
    // the feet factor, and the FSM by both the weight and the length factor.
    EXPECT_EQ(Row(g, fp)[TankColLevel], FormatC("%.3f", r.Level * 3.280839895L));
    EXPECT_EQ(Row(g, fp)[TankColFSM], FormatC("%.2f", r.FSM * 0.984206439269L * 3.280839895L));
}

// The cargo row by cargo type: the "Type" colours, "Not Used" in the moment
// columns that do not apply, grain rows from the grain calculation, and which
// cells take input in automatic and manual C.G. mode.
TEST(LoadGrids, CargoRowFollowsTheCargoType) {
    GridWindow w("GRAIN");
    w.s.Calc.StabilityView = 1;  // the grain page: the cycle computes grain stability
    // The same hold is reused for every cargo type below, so each case overwrites the last one's
    // type and C.G. mode.
    const int hold = w.Item(1, "NO.3 CARGO HOLD");
    ASSERT_GE(hold, 0);
    struct Case {
        int type;
        const char* text;
        int32_t color;
        const char *ghm, *setGhm, *fsm, *setFsm;  // nullptr: a value
        std::vector<int> manualEditable;
    };
    const std::vector<int> common = {CargoColType,    CargoColUllage, CargoColLevel, CargoColVolume, CargoColPercent,
                                     CargoColSF,      CargoColWeight, CargoColLCG,   CargoColTCG,    CargoColVCG};
    // common has ten entries, so inserting at position 10 appends the extra moment column after
    // VCG, keeping the list in ascending column order.
    auto with = [&](int extra) {
        std::vector<int> v = common;
        v.insert(v.begin() + 10, extra);
        return v;
    };
    // Each case lists the GHM, Set GHM, FSM and Set FSM texts in order. Only T_GRAIN shows a
    // heeling moment, and only E.BALLAST shows an FSM, coloured like the first tank colour.
    const Case cases[] = {
        {CargoBale, "BALE", ColorNavy, NotUsedText, NotUsedText, NotUsedText, NotUsedText, common},
        {CargoBulk, "BULK", ColorTeal, NotUsedText, NotUsedText, NotUsedText, NotUsedText, common},
        {CargoTGrain, "T_GRAIN", ColorOlive, nullptr, "Actual", NotUsedText, NotUsedText, with(CargoColGHM)},
        {CargoEBallast, "E.BALLAST", w.s.Config.TankColors[0], NotUsedText, NotUsedText, nullptr, "Actual",
         with(CargoColFSM)},
    };
    for (const Case& c : cases) {
        w.Load(1, hold).CargoType = c.type;
        // Resets the C.G. mode to automatic, because the previous case left it at manual.
        w.s.LoadData.CGMode = 0;
        UpdateTankItem(w.s, 1, hold);
        // Recalculating after UpdateTankItem lets the grain calculation see the new cargo type
        // before the grid reads its results.
        w.cycle.Recalculate();
        GridData g = LoadGrid(w.s, 1);
        const auto& row = Row(g, hold);
        const size_t r = size_t(hold) + 1;
        EXPECT_EQ(row[CargoColType], c.text);
        EXPECT_EQ(g.Style(r, CargoColType).Color, c.color) << c.text;
        // The type cell's text colour is derived from its fill colour, so it is checked against
        // ContrastTextColor of the same colour.
        EXPECT_EQ(g.Style(r, CargoColType).TextColor, ContrastTextColor(c.color)) << c.text;
        const char* expected[] = {c.ghm, c.setGhm, c.fsm, c.setFsm};
        const int cols[] = {CargoColGHM, CargoColSetGHM, CargoColFSM, CargoColSetFSM};
        // A nullptr entry means the column shows a computed value, which is checked separately for
        // grain and E.BALLAST below.
        for (int k = 0; k < 4; ++k)
            if (expected[k]) EXPECT_EQ(row[size_t(cols[k])], expected[k]) << c.text << " " << cols[k];
        if (c.type == CargoTGrain) {
            ASSERT_TRUE(w.s.CalcData.Grain.Computed);
            // The grain compartments are indexed like the hold items, so the hold's own index
            // picks its grain row.
            const graincompartment_rec& grain = w.s.CalcData.Grain.Compartments.at(size_t(hold));
            EXPECT_EQ(row[CargoColVCG], FormatC("%.3f", grain.VCG));
            EXPECT_EQ(row[CargoColGHM], FormatC("%.3f", grain.HeelingMoment));
            EXPECT_GT(grain.HeelingMoment, 0);
        }
        if (c.type == CargoEBallast) EXPECT_EQ(row[CargoColFSM], FormatC("%.2f", w.Result(1, hold).FSM));
        // In automatic mode the first seven common columns take input (Type through Weight). LCG,
        // TCG and VCG are computed and stay read-only.
        EXPECT_EQ(EditableColumns(g, hold), std::vector<int>(common.begin(), common.begin() + 7))
            << "automatic C.G. " << c.text;
        // Manual mode needs only a rebuilt grid, not a recalculation, to make the C.G. columns and
        // the type's extra moment column editable.
        w.s.LoadData.CGMode = 1;
        g = LoadGrid(w.s, 1);
        EXPECT_EQ(EditableColumns(g, hold), c.manualEditable) << "manual C.G. " << c.text;
    }
    // A hold that carries bale cargo takes no input at all.
    w.s.CalcData.Summaries[1].Items.at(size_t(hold)).Weight = 10;
    // Summaries[1] is what Result(0, hold) reads, the bale group's result at the hold's index. A
    // nonzero weight there turns the whole hold row read-only, without recalculating.
    EXPECT_TRUE(EditableColumns(LoadGrid(w.s, 1), hold).empty());
}

TEST(LoadGrids, SensorStatesAndBaleLevels) {
    const struct {
        int sensor;
        const char* text;
        int32_t color;
    } sensors[] = {{0, "NoSensor", ColorButtonFace}, {1, "Offline", ColorGrey}, {2, "Online", ColorGreen},
                   {3, "Manual", ColorYellow},       {4, "Error", ColorRed},    {5, "", NoColor}};
    // Sensor state 5 is past the listed states and gets empty text and NoColor.
    for (const auto& c : sensors) {
        EXPECT_EQ(SensorStateText(c.sensor), c.text);
        EXPECT_EQ(SensorStateColor(c.sensor), c.color);
    }
    GridWindow w("BALLAST DEPARTURE");
    // Summaries[3] holds group 2's results, so item 2 appears on grid row 3. A manual state is
    // shown in yellow but still takes no input.
    w.s.CalcData.Summaries[3].Items.at(2).SensorState = 3;
    const GridData g = LoadGrid(w.s, 2);
    EXPECT_EQ(Row(g, 2)[TankColOnline], "Manual");
    EXPECT_EQ(g.Style(3, TankColOnline).Color, ColorYellow);
    EXPECT_FALSE(g.Style(3, TankColOnline).Editable);

    const struct {
        int where;
        const char* text;
    } levels[] = {{0, "ON DECK"}, {1, "IN HOLD"}, {10, "1ST T/D"}, {11, "2ND T/D"}, {12, "BOTTM"}};
    // The text and level mappings must round-trip for each level. Level 2 has no text, and the
    // lookup from text needs an exact match, so the doubled space gives -1.
    for (const auto& c : levels) {
        EXPECT_EQ(BaleLevelText(c.where), c.text);
        EXPECT_EQ(BaleLevelFromText(c.text), c.where);
    }
    EXPECT_EQ(BaleLevelText(2), "");
    EXPECT_EQ(BaleLevelFromText("ON  DECK"), -1);
}

// The bale cargo grid shows every item; its code, position, level and weight
// take input (checked by the placement rules), its number does not, and the
// empty last row takes a code for a new item.
TEST(LoadGrids, BaleGridShowsEveryItemAndTakesItsFields) {
    GridWindow w("HEAVY LIFT");
    const auto& list = w.s.LoadData.BaleList;
    ASSERT_FALSE(list.empty());
    const GridData g = LoadGrid(w.s, 0);
    const std::vector<int> fields = {BaleColCode, BaleColPosX, BaleColPosY, BaleColWhere, BaleColWeight};
    // Each item row shows its code, its level text and its weight to three decimals, and takes
    // input in the same five fields.
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(Row(g, int(i))[BaleColCode], list[i].CargoCode.str());
        EXPECT_EQ(Row(g, int(i))[BaleColWhere], BaleLevelText(list[i].Where));
        EXPECT_EQ(Row(g, int(i))[BaleColWeight], FormatC("%.3f", list[i].Weight));
        EXPECT_EQ(EditableColumns(g, int(i)), fields);
    }
    // Row list.size() is the empty row after the last item, where only a code can be typed.
    EXPECT_EQ(EditableColumns(g, int(list.size())), std::vector<int>({BaleColCode}));
    // A refused edit must leave ConditionModified false, which the GridWindow constructor cleared
    // after its recalculation.
    EXPECT_EQ(w.editor.EditCell(0, 0, BaleColNo, "5"), CellResult::Refused);
    EXPECT_FALSE(w.s.ConditionModified);
}

// The constant grid closes with the constants, the lightship and both
// together; the extents of the items are shown but take no input.
TEST(LoadGrids, ConstantGridClosingRows) {
    GridWindow w("BALLAST ARRIVAL");
    const KvState& s = w.s;
    const auto& items = s.LoadData.Loads[8].Items;
    // The constant totals are weighted sums: LCG and VCG moments are weight times position, and
    // FSM values simply add.
    Extended w8 = 0, l8 = 0, v8 = 0, fsm = 0;
    for (const auto& it : items) {
        w8 += it.Weight;
        l8 += it.Weight * it.LCG;
        v8 += it.Weight * it.VCG;
        fsm += it.FSMValue;
    }
    // A nonzero total weight keeps the VCG divisions below defined.
    ASSERT_GT(w8, 0);
    const shipinfo_rec& ship = s.ShipInfo;
    const Extended lw = ship.LightWeight;

    GridData g = LoadGrid(s, 8);
    const size_t n = items.size();
    // One heading row, n item rows and the three closing rows, in order: constants, lightship,
    // then both.
    ASSERT_EQ(g.Cells.size(), n + 4);
    const auto& dwc = g.Cells[n + 1];
    const auto& light = g.Cells[n + 2];
    const auto& total = g.Cells[n + 3];
    EXPECT_EQ(dwc[ConstColName], "DWC TOTAL");
    EXPECT_EQ(dwc[ConstColWeight], FormatC("%.2f", w8));
    EXPECT_EQ(dwc[ConstColVCG], FormatC("%.3f", v8 / w8));
    EXPECT_EQ(dwc[ConstColFSM], FormatC("%.2f", fsm));
    EXPECT_EQ(light[ConstColName], "LIGHTSHIP WEIGHT");
    EXPECT_EQ(light[ConstColWeight], FormatC("%.2f", lw));
    EXPECT_EQ(light[ConstColVCG], FormatC("%.3f", ship.LightVCG));
    EXPECT_EQ(light[ConstColFSM], "0.00");
    EXPECT_EQ(total[ConstColName], "CONSTANT TOTAL");
    EXPECT_EQ(total[ConstColWeight], FormatC("%.2f", w8 + lw));
    // Combines the two as a weighted mean. For example, 100 t at 5 m with a 900 t lightship at 10
    // m gives 9.500.
    EXPECT_EQ(total[ConstColVCG], FormatC("%.3f", (v8 + lw * ship.LightVCG) / (w8 + lw)));
    // The LCG is shown through ToDisplayLong, so the expected value goes through it too.
    EXPECT_EQ(total[ConstColLCG], FormatC("%.3f", ToDisplayLong(ship, (l8 + lw * ship.LightLCG) / (w8 + lw))));
    // No cell of any closing row takes input.
    for (size_t r = n + 1; r < g.Cells.size(); ++r)
        for (size_t c = 0; c < g.Cells[r].size(); ++c) EXPECT_FALSE(g.Style(r, c).Editable) << r << "/" << c;
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(EditableColumns(g, int(i)),
                  (std::vector<int>{ConstColWeight, ConstColLCG, ConstColTCG, ConstColVCG, ConstColFSM}));

    // A typed constant goes into the closing rows and the "USER INPUT" set.
    const int stores = w.Item(8, "STORES");
    ASSERT_GE(stores, 0);
    // A leading plus adds to the current weight rather than replacing it.
    EXPECT_EQ(w.editor.EditCell(8, stores, ConstColWeight, "+5"), CellResult::Accepted);
    g = LoadGrid(s, 8);
    EXPECT_EQ(g.Cells[n + 1][ConstColWeight], FormatC("%.2f", w8 + 5));
    EXPECT_EQ(g.Cells[n + 3][ConstColWeight], FormatC("%.2f", w8 + 5 + lw));
    // The typed value is also recorded in the first DWC set, by the item's index.
    ASSERT_FALSE(s.DwcList.empty());
    EXPECT_EQ(s.DwcList[0].DwcName.str(), "USER INPUT");
    EXPECT_EQ(s.DwcList[0].DwcLoads.at(size_t(stores)).Weight, 8);  // 3 t in the condition, +5
    // The extent cannot be typed: it is not part of the condition.
    const Extended aft = w.Tank(8, stores).AftEnd;
    // The extent is read from the tank data, so a refused edit must leave AftEnd as it was.
    EXPECT_EQ(w.editor.EditCell(8, stores, ConstColAftEnd, "1"), CellResult::Refused);
    EXPECT_EQ(w.Tank(8, stores).AftEnd, aft);
}

TEST(LoadGrids, SelectedTankGrid) {
    GridWindow w("BALLAST DEPARTURE");
    SelectedTanks sel;
    sel.Group = 2;
    sel.Items = {w.Item(2, "FORE PEAK TANK")};
    w.Load(2, sel.Items[0]).Volume = 100;
    w.Load(2, sel.Items[0]).Density = 1.025L;
    // LoadSelectedTanks runs before the grid is built, so the grid shows the tank's new contents.
    LoadSelectedTanks(w.s, sel);
    GridData g = SelectedTankGrid(w.s, sel);
    // Five rows: column 0 holds the caption, column 1 the value and column 2 the unit.
    ASSERT_EQ(g.Cells.size(), 5u);
    const char* captions[] = {"Level", "Volume", "Vol.Rate", "Density", "Weight"};
    for (size_t r = 0; r < 5; ++r) {
        EXPECT_EQ(g.Cells[r][0], captions[r]);
        EXPECT_TRUE(g.Style(r, 1).Editable) << captions[r];
    }
    EXPECT_EQ(g.Cells[SelRowVolume][1], "100.00");
    EXPECT_EQ(g.Cells[SelRowWeight][1], "102.50");
    EXPECT_EQ(g.Cells[SelRowDensity][2], "MT/CuM");

    // With two tanks selected only Vol.Rate and Density take input. Level, Volume and Weight are
    // per tank and stay read-only.
    sel.Items.push_back(w.Item(2, "AFT PEAK TANK"));
    g = SelectedTankGrid(w.s, sel);
    for (size_t r = 0; r < 5; ++r)
        EXPECT_EQ(g.Style(r, 1).Editable, r == SelRowRate || r == SelRowDensity) << captions[r];

    // A hold's density as a stowage factor where the settings show those.
    SetUnits(w.s, 0, 0, 0, 1);
    SelectedTanks hold;
    hold.Group = 1;
    hold.Items = {0};
    hold.Density = 0.8L;
    g = SelectedTankGrid(w.s, hold);
    EXPECT_EQ(g.Cells[SelRowDensity][1], "1.2500");
    EXPECT_EQ(g.Cells[SelRowDensity][2], "CuM/MT");
}
