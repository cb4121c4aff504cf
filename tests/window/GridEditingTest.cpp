// Typing, double clicks, undo and redo, paste and the correction bar on the
// input grids of the sample ship: each accepted change runs the editing
// cycle, each refused one leaves the condition and the cell as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridWindow.h"
#include "app/window/CorrectionBar.h"
#include "calc/BalePlacement.h"
#include "app/window/LoadGrids.h"
#include "calc/HoldMass.h"
#include "calc/TankContents.h"
#include "numerics/Formats.h"

using namespace kv;
using kvtest::GridWindow;

namespace {

const std::vector<std::string>& Row(const GridData& g, int item) { return g.Cells.at(size_t(item) + 1); }

}  // namespace

// The volume of a ballast tank typed as a number, relative, out of range and
// as no number; the weight beyond the tank's volume at its density.
TEST(GridEditing, TypedTankCells) {
    GridWindow w("BALLAST DEPARTURE");
    const int fp = w.Item(2, "FORE PEAK TANK");
    ASSERT_GE(fp, 0);
    const Extended capacity = w.Tank(2, fp).MaxVolume;
    ASSERT_GT(capacity, 100);
    ASSERT_EQ(w.editor.EditCell(2, fp, TankColDensity, "1.025"), CellResult::Accepted);
    ASSERT_EQ(w.editor.EditCell(2, fp, TankColVolume, "50"), CellResult::Accepted);
    ASSERT_EQ(Row(LoadGrid(w.s, 2), fp)[TankColVolume], "50.00");

    struct Case {
        int column;
        std::string text;
        CellResult result;
        double volume;  // afterwards
        bool message;
    };
    const Case cases[] = {
        {TankColVolume, "+10", CellResult::Accepted, 60, false},
        {TankColVolume, "-10", CellResult::Accepted, 40, false},
        {TankColVolume, " 12.5 ", CellResult::Accepted, 12.5, false},
        {TankColVolume, FormatC("%.3f", capacity + 1), CellResult::RangeError, 50, true},
        {TankColVolume, "-60", CellResult::RangeError, 50, true},
        {TankColVolume, "12a", CellResult::Refused, 50, false},
        {TankColVolume, "1 2", CellResult::Refused, 50, false},
        {TankColWeight, FormatC("%.2f", capacity * 1.025 + 1), CellResult::RangeError, 50, true},
        {TankColWeight, "20.5", CellResult::Accepted, 20, false},
        {TankColPercent, "+0", CellResult::Accepted, 50, false},
        {TankColName, "SOMETHING", CellResult::Refused, 50, false},  // takes no input
        {TankColLCG, "10", CellResult::Refused, 50, false},          // only in manual C.G. mode
    };
    for (const Case& c : cases) {
        w.editor.EditCell(2, fp, TankColVolume, "50");
        const Extended displacement = w.s.CalcData.Displacement;
        const GridData before = LoadGrid(w.s, 2);
        w.s.ConditionModified = false;
        w.sink.messages.clear();
        w.calls.clear();

        EXPECT_EQ(w.editor.EditCell(2, fp, c.column, c.text), c.result) << c.text;
        EXPECT_NEAR(double(w.Load(2, fp).Volume), c.volume, 1e-9) << c.text;
        EXPECT_EQ(w.sink.messages, c.message ? std::vector<std::string>{"Tank range check error, please check again!"}
                                             : std::vector<std::string>{})
            << c.text;
        const bool accepted = c.result == CellResult::Accepted;
        EXPECT_EQ(w.s.ConditionModified, accepted) << c.text;
        if (accepted) {
            // The row first, then the whole display from the new results.
            EXPECT_EQ(w.calls, (std::vector<std::string>{"row 2 " + std::to_string(fp), "display"})) << c.text;
            EXPECT_NEAR(double(w.s.CalcData.Displacement - displacement), (c.volume - 50) * 1.025, 1e-6) << c.text;
            EXPECT_EQ(Row(LoadGrid(w.s, 2), fp)[TankColVolume], FormatC("%.2f", c.volume)) << c.text;
        } else {
            EXPECT_TRUE(w.calls.empty()) << c.text;
            EXPECT_EQ(LoadGrid(w.s, 2).Cells, before.Cells) << c.text;
        }
    }
}

// An undo after a change of tab finds the tank of its own group, not the
// one at the same row of the tab shown; the cargo grid keeps its own
// history; a relative entry is redone as the value it gave.
TEST(GridEditing, UndoAfterATabChange) {
    GridWindow w("BALLAST DEPARTURE");
    const int row = 0;
    const Extended ballastBefore = w.Load(2, row).Volume;
    const Extended fuelBefore = w.Load(3, row).Volume;
    const Extended holdBefore = w.Load(1, row).Volume;
    ASSERT_EQ(w.editor.EditCell(2, row, TankColVolume, "50"), CellResult::Accepted);  // ballast tab
    ASSERT_EQ(w.editor.EditCell(2, row, TankColVolume, "+10"), CellResult::Accepted);
    ASSERT_EQ(w.editor.EditCell(1, row, CargoColVolume, "100"), CellResult::Accepted);  // cargo tab
    EXPECT_TRUE(w.editor.CanUndo(3));   // the tank grid serves the fuel oil tab too
    EXPECT_TRUE(w.editor.CanUndo(1));
    EXPECT_FALSE(w.editor.CanRedo(3));

    // On the fuel oil tab: the last change of the tank grid was the ballast tank's.
    w.s.ConditionModified = false;
    w.calls.clear();
    std::optional<CellChange> undone = w.editor.Undo(3);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->Group, 2);
    EXPECT_EQ(undone->Item, row);
    EXPECT_EQ(undone->Column, TankColVolume);
    EXPECT_NEAR(double(w.Load(2, row).Volume), 50, 1e-9);
    EXPECT_EQ(w.Load(3, row).Volume, fuelBefore);
    EXPECT_NEAR(double(w.Load(1, row).Volume), 100, 1e-9);  // the cargo grid's change stays
    EXPECT_TRUE(w.s.ConditionModified);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"row 2 0", "display"}));

    ASSERT_TRUE(w.editor.Undo(3));
    EXPECT_NEAR(double(w.Load(2, row).Volume), double(ballastBefore), 1e-9);
    EXPECT_FALSE(w.editor.CanUndo(3));
    EXPECT_FALSE(w.editor.Undo(3));

    // Redo makes the relative entry again as the value it gave: 60, not 70.
    ASSERT_TRUE(w.editor.Redo(3));
    ASSERT_TRUE(w.editor.Redo(3));
    EXPECT_NEAR(double(w.Load(2, row).Volume), 60, 1e-9);
    EXPECT_FALSE(w.editor.CanRedo(3));

    // The cargo tab's undo.
    ASSERT_TRUE(w.editor.Undo(1));
    EXPECT_NEAR(double(w.Load(1, row).Volume), double(holdBefore), 1e-9);
    EXPECT_NEAR(double(w.Load(2, row).Volume), 60, 1e-9);

    // A new edit drops what could be redone; a new condition drops everything.
    ASSERT_TRUE(w.editor.Undo(2));
    EXPECT_TRUE(w.editor.CanRedo(2));
    ASSERT_EQ(w.editor.EditCell(2, row, TankColVolume, "70"), CellResult::Accepted);
    EXPECT_FALSE(w.editor.CanRedo(2));
    w.editor.ClearHistory();
    EXPECT_FALSE(w.editor.CanUndo(2));
}

// An undo is checked like a typed value: a weight that no longer fits the
// tank at its new density is refused and stays to be undone.
TEST(GridEditing, UndoGoesThroughTheValidation) {
    GridWindow w("BALLAST DEPARTURE");
    const int fp = w.Item(2, "FORE PEAK TANK");
    const Extended capacity = w.Tank(2, fp).MaxVolume;
    ASSERT_EQ(w.editor.EditCell(2, fp, TankColDensity, "1.5"), CellResult::Accepted);
    ASSERT_EQ(w.editor.EditCell(2, fp, TankColVolume, FormatC("%.3f", capacity)), CellResult::Accepted);
    ASSERT_EQ(w.editor.EditCell(2, fp, TankColWeight, "10"), CellResult::Accepted);
    // The density falls outside the history: the full tank's old weight no
    // longer fits.
    w.Load(2, fp).Density = 1.0L;
    UpdateTankItem(w.s, 2, fp);
    w.sink.messages.clear();
    EXPECT_FALSE(w.editor.Undo(2));
    EXPECT_EQ(w.sink.messages, std::vector<std::string>{"Tank range check error, please check again!"});
    EXPECT_NEAR(double(w.Load(2, fp).Volume), 10 / 1.5, 1e-9);
    EXPECT_TRUE(w.editor.CanUndo(2));
    EXPECT_FALSE(w.editor.CanRedo(2));
}

TEST(GridHistory, HundredStepsPerGridAndPartialSteps) {
    GridHistory h;
    for (int i = 0; i < 105; ++i) h.Record({InputGrid::Tanks, {{2, i, TankColVolume, "0", std::to_string(i)}}});
    h.Record({InputGrid::Cargo, {{1, 0, CargoColVolume, "0", "1"}}});
    EXPECT_EQ(h.UndoDepth(InputGrid::Tanks), 100u);
    EXPECT_EQ(h.UndoDepth(InputGrid::Cargo), 1u);
    for (int i = 104; i >= 5; --i) {
        ASSERT_NE(h.NextUndo(InputGrid::Tanks), nullptr);
        EXPECT_EQ(h.NextUndo(InputGrid::Tanks)->Changes[0].Item, i);
        h.Undone(InputGrid::Tanks, 1);
    }
    EXPECT_FALSE(h.CanUndo(InputGrid::Tanks));  // the five oldest were dropped
    EXPECT_TRUE(h.CanRedo(InputGrid::Tanks));
    EXPECT_EQ(h.NextRedo(InputGrid::Tanks)->Changes[0].Item, 5);

    // A step of three cells (a paste) whose undo stopped after the last one:
    // that one can be redone, the first two are still to be undone.
    GridHistory p;
    const CellChange a{2, 0, 5, "1", "2"}, b{2, 1, 5, "1", "3"}, c{2, 2, 5, "1", "4"};
    p.Record({InputGrid::Tanks, {a, b, c}});
    p.Undone(InputGrid::Tanks, 1);
    EXPECT_EQ(p.NextUndo(InputGrid::Tanks)->Changes, (std::vector<CellChange>{a, b}));
    EXPECT_EQ(p.NextRedo(InputGrid::Tanks)->Changes, (std::vector<CellChange>{c}));
    p.Undone(InputGrid::Tanks, 2);
    EXPECT_FALSE(p.CanUndo(InputGrid::Tanks));
    EXPECT_EQ(p.NextRedo(InputGrid::Tanks)->Changes, (std::vector<CellChange>{a, b}));
    p.Redone(InputGrid::Tanks, 1);
    EXPECT_EQ(p.NextUndo(InputGrid::Tanks)->Changes, (std::vector<CellChange>{a}));
    EXPECT_EQ(p.NextRedo(InputGrid::Tanks)->Changes, (std::vector<CellChange>{b}));
}

// With ship option 0 and "One Hold", a cargo edit that breaks the hold's
// maximum mass asks; No puts the hold back as it was.
TEST(GridEditing, HoldMassCheckMayRefuseACargoEdit) {
    GridWindow w("BALLAST DEPARTURE");
    ASSERT_TRUE(w.s.ShipInfo.OptionOn(OptionCargoMassLimits));
    for (const auto& item : w.s.LoadData.Loads[1].Items) ASSERT_NE(item.CargoType, CargoEBallast);
    w.s.Calc.HoldMassCheckMode = 1;
    const int hold = 0;
    ASSERT_EQ(w.editor.EditCell(1, hold, CargoColType, "BULK"), CellResult::Accepted);
    ASSERT_EQ(w.editor.EditCell(1, hold, CargoColSF, "3"), CellResult::Accepted);
    ASSERT_TRUE(w.sink.questions.empty());  // an empty hold breaks no limit
    const loadinfo_rec before = w.Load(1, hold);
    const GridData grid = LoadGrid(w.s, 1);
    const Extended displacement = w.s.CalcData.Displacement;

    w.s.ConditionModified = false;
    w.sink.answers = {MsgAnswer::No};
    EXPECT_EQ(w.editor.EditCell(1, hold, CargoColPercent, "100"), CellResult::Refused);
    ASSERT_EQ(w.sink.questions.size(), 1u);
    EXPECT_EQ(w.sink.questions[0].rfind("Maximum weight of hold 1 is ", 0), 0u) << w.sink.questions[0];
    EXPECT_EQ(w.Load(1, hold).Volume, before.Volume);
    EXPECT_FALSE(w.s.ConditionModified);
    EXPECT_EQ(LoadGrid(w.s, 1).Cells, grid.Cells);
    EXPECT_EQ(w.s.CalcData.Displacement, displacement);  // calculated again without the edit
    EXPECT_FALSE(w.editor.CanRedo(1));

    w.sink.answers = {MsgAnswer::Yes};
    EXPECT_EQ(w.editor.EditCell(1, hold, CargoColPercent, "100"), CellResult::Accepted);
    EXPECT_NEAR(double(w.Load(1, hold).Volume), double(w.Tank(1, hold).MaxVolume), 1e-6);
    EXPECT_TRUE(w.s.ConditionModified);

    // "None" asks nothing.
    w.s.Calc.HoldMassCheckMode = 0;
    EXPECT_EQ(w.editor.EditCell(1, hold, CargoColPercent, "99"), CellResult::Accepted);
    EXPECT_EQ(w.sink.questions.size(), 2u);
}

// A grain hold filled untrimmed becomes trimmed by an edit of its contents.
TEST(GridEditing, UntrimmedGrainBecomesTrimmedByAnEdit) {
    GridWindow w("GRAIN");
    w.s.Calc.HoldMassCheckMode = 0;
    const int hold = w.Item(1, "NO.4 CARGO HOLD");
    ASSERT_EQ(w.Load(1, hold).CargoType, CargoUGrain);
    EXPECT_EQ(w.editor.EditCell(1, hold, CargoColPercent, "50"), CellResult::Accepted);
    EXPECT_EQ(w.Load(1, hold).CargoType, CargoTGrain);
    EXPECT_EQ(Row(LoadGrid(w.s, 1), hold)[CargoColType], "T_GRAIN");
    EXPECT_EQ(w.editor.EditCell(1, hold, CargoColType, "U_GRAIN"), CellResult::Accepted);
    EXPECT_EQ(w.Load(1, hold).CargoType, CargoUGrain);
}

TEST(GridEditing, DoubleClicks) {
    GridWindow w("BALLAST DEPARTURE");
    const int fp = w.Item(2, "FORE PEAK TANK");
    ASSERT_EQ(w.Load(2, fp).MomentMode, MomentActual);

    // "SET FSM" steps the moment mode: a change of the condition.
    EXPECT_TRUE(w.editor.DoubleClickCell(2, fp, TankColSetFSM));
    EXPECT_EQ(w.Load(2, fp).MomentMode, MomentMaximum);
    EXPECT_TRUE(w.s.ConditionModified);
    EXPECT_EQ(Row(LoadGrid(w.s, 2), fp)[TankColSetFSM], "Maximum");
    EXPECT_EQ(w.calls.back(), "display");
    ASSERT_TRUE(w.editor.Undo(2));
    EXPECT_EQ(w.Load(2, fp).MomentMode, MomentActual);

    // "Online" steps the sensor state, which no condition file keeps.
    w.s.ConditionModified = false;
    TankResult& sensor = w.s.CalcData.Summaries[3].Items.at(size_t(fp));
    sensor.SensorState = 1;
    w.calls.clear();
    EXPECT_TRUE(w.editor.DoubleClickCell(2, fp, TankColOnline));
    EXPECT_EQ(w.s.CalcData.Summaries[3].Items.at(size_t(fp)).SensorState, 3);  // off-line: 1 -> 3
    EXPECT_FALSE(w.s.ConditionModified);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"row 2 " + std::to_string(fp), "display"}));
    w.s.CalcData.Summaries[3].Items.at(size_t(fp)).SensorState = 0;
    EXPECT_FALSE(w.editor.DoubleClickCell(2, fp, TankColOnline));  // no sensor: nothing to step

    // "SET FSM" of a hold only for "E.BALLAST"; "SET GHM" for any cargo.
    const int hold = 0;
    ASSERT_NE(w.Load(1, hold).CargoType, CargoEBallast);
    EXPECT_FALSE(w.editor.DoubleClickCell(1, hold, CargoColSetFSM));
    EXPECT_TRUE(w.editor.DoubleClickCell(1, hold, CargoColSetGHM));
    EXPECT_EQ(w.Load(1, hold).MomentMode, MomentMaximum);
    // A hold carrying bale cargo takes nothing.
    w.s.CalcData.Summaries[1].Items.at(size_t(hold)).Weight = 5;
    EXPECT_FALSE(w.editor.DoubleClickCell(1, hold, CargoColSetGHM));
    EXPECT_EQ(w.Load(1, hold).MomentMode, MomentMaximum);
}

TEST(GridClipboard, CopyAndReadBack) {
    GridData g;
    g.FixedRows = 1;
    g.Cells = {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "5", "6"}};
    EXPECT_EQ(SelectAllCells(g), (GridSelection{1, 0, 2, 2}));
    EXPECT_EQ(CopyCells(g, SelectAllCells(g)), "1\t2\t3\r\n4\t5\t6");
    EXPECT_EQ(CopyCells(g, {2, 1, 2, 2}), "5\t6");
    EXPECT_EQ(CopyCells(g, {1, 2, 0, 2}), "");  // empty selection

    const struct {
        const char* text;
        std::vector<std::vector<std::string>> cells;
    } cases[] = {
        {"1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
        {"7", {{"7"}}},
        {"\t5\r", {{"", "5"}}},
        {"a\r\rb", {{"a"}, {""}, {"b"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClipboardCells(c.text), c.cells) << c.text;
}

// A pasted block goes through the cells' validation one by one and is undone
// as one step; cells that take no input are skipped.
TEST(GridEditing, PasteIsOneUndoStep) {
    GridWindow w("BALLAST DEPARTURE");
    ASSERT_EQ(w.editor.EditCell(2, 0, TankColVolume, "10"), CellResult::Accepted);
    ASSERT_EQ(w.editor.EditCell(2, 1, TankColVolume, "20"), CellResult::Accepted);
    const std::string text = w.editor.Copy(2, {1, TankColVolume, 2, TankColVolume});
    EXPECT_EQ(text, "10.00\r\n20.00");
    const Extended third = w.Load(2, 3).Volume, fourth = w.Load(2, 4).Volume;

    // Onto the "Volume" cells of grid rows 4 and 5 (items 3 and 4).
    EXPECT_EQ(w.editor.Paste(2, 4, TankColVolume, text), 2);
    EXPECT_NEAR(double(w.Load(2, 3).Volume), 10, 1e-9);
    EXPECT_NEAR(double(w.Load(2, 4).Volume), 20, 1e-9);
    ASSERT_TRUE(w.editor.Undo(2));
    // Back to the volumes before, to the 15 digits the history keeps.
    EXPECT_NEAR(double(w.Load(2, 3).Volume), double(third), 1e-9);
    EXPECT_NEAR(double(w.Load(2, 4).Volume), double(fourth), 1e-9);
    ASSERT_TRUE(w.editor.Redo(2));
    EXPECT_NEAR(double(w.Load(2, 4).Volume), 20, 1e-9);

    // Names and capacities take nothing; a value out of range is refused with
    // its message and the rest goes on.
    w.sink.messages.clear();
    const std::string name = w.Tank(2, 3).TankName.str();
    EXPECT_EQ(w.editor.Paste(2, 4, TankColName, "X\t1\tOnline\t0.5\r\nY\t2\tManual\t99999"), 1);
    EXPECT_EQ(w.sink.messages.size(), 1u);
    EXPECT_EQ(w.Tank(2, 3).TankName.str(), name);
    EXPECT_NEAR(double(w.Load(2, 3).Volume), double(TankVolumeFromLevel(w.s, 2, 3, 0.5L, CorrectionTrim(w.s),
                                                                        CorrectionHeel(w.s))),
                1e-6);
    EXPECT_NEAR(double(w.Load(2, 4).Volume), 20, 1e-9);

    // Select all covers every item row of the grid.
    const GridSelection all = w.editor.SelectAll(8);
    EXPECT_EQ(all.Top, 1);
    EXPECT_EQ(all.Right, ConstColFSM);
    EXPECT_EQ(all.Bottom, int(w.s.LoadData.Loads[8].Items.size()) + 3);
}

// The trim/heel correction bar keeps every sounding: the volumes are read
// again at their levels, the condition is modified and calculated.
TEST(GridEditing, CorrectionBar) {
    GridWindow w("BALLAST DEPARTURE");
    ASSERT_TRUE(w.s.ShipInfo.OptionOn(TankCorrectionOption));
    int tank = -1;
    for (size_t i = 0; i < w.s.LoadData.Loads[2].Items.size() && tank < 0; ++i) {
        const Extended p = w.Result(2, int(i)).Percent;
        if (p > 20 && p < 80) tank = int(i);
    }
    ASSERT_GE(tank, 0) << "a ballast tank partly filled";
    const Extended level = w.Result(2, tank).Level, volume = w.Load(2, tank).Volume;
    EXPECT_EQ(CorrectionBarTexts(w.s).Trim, "0.000");

    EXPECT_FALSE(ApplyCorrectionBar(w.cycle, "1,5", "0"));  // not a number: nothing stored
    EXPECT_FALSE(ApplyCorrectionBar(w.cycle, "0", "0"));    // nothing changed
    EXPECT_FALSE(w.s.ConditionModified);
    EXPECT_TRUE(w.calls.empty());

    EXPECT_TRUE(ApplyCorrectionBar(w.cycle, "1.5", "-0.5"));
    EXPECT_EQ(w.s.LoadData.TrimCorr, 1.5L);
    EXPECT_EQ(w.s.LoadData.HeelCorr, -0.5L);
    EXPECT_EQ(CorrectionBarTexts(w.s).Trim, "1.500");
    EXPECT_EQ(CorrectionBarTexts(w.s).Heel, "-0.500");
    EXPECT_TRUE(w.s.ConditionModified);
    EXPECT_NEAR(double(w.Result(2, tank).Level), double(level), 1e-3);
    EXPECT_NE(w.Load(2, tank).Volume, volume);
    EXPECT_EQ(w.calls.back(), "display");
    const std::string row = "row 2 " + std::to_string(tank);
    EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), row), w.calls.end());
}

// The plan view's "Update" and "Full" change the condition and run the cycle;
// a hold carrying bale cargo is left with its message.
TEST(GridEditing, SelectedTanksUpdateAndFill) {
    GridWindow w("BALLAST DEPARTURE");
    SelectedTanks sel;
    sel.Group = 2;
    sel.Items = {0};
    LoadSelectedTanks(w.s, sel);
    ASSERT_EQ(w.editor.EditSelectedTanks(sel, SelRowVolume, "33"), CellResult::Accepted);
    EXPECT_FALSE(w.s.ConditionModified);  // the grid only
    EXPECT_EQ(w.editor.UpdateSelectedTanks(sel), 1);
    EXPECT_NEAR(double(w.Load(2, 0).Volume), 33, 1e-9);
    EXPECT_TRUE(w.s.ConditionModified);
    EXPECT_EQ(w.calls.back(), "display");

    SelectedTanks holds;
    holds.Group = 1;
    holds.Items = {0, 1};
    w.s.CalcData.Summaries[1].Items.at(0).Weight = 5;  // bale cargo in hold 1
    w.s.Calc.HoldMassCheckMode = 0;
    EXPECT_EQ(w.editor.FillSelectedTanks(holds, true), 1);
    EXPECT_EQ(w.sink.messages.back(), w.Tank(1, 0).TankName.str() + "is already used for bale cargo");
    EXPECT_NEAR(double(w.Load(1, 1).Volume), double(w.Tank(1, 1).MaxVolume), 1e-6);
}

// The bale grid's edits go through the placement rules: a weight is taken and
// calculated, a place off the ship is put as a question and, answered No,
// leaves the item where it was; a "Yes to all" answers the rest of its own
// edit only, so the next edit asks again; a code typed into the last row adds
// an item on the level the plan shows.
TEST(GridEditing, BaleGridEditsFollowThePlacementRules) {
    GridWindow w("HEAVY LIFT");
    auto& list = w.s.LoadData.BaleList;
    ASSERT_GE(list.size(), 3u);
    const size_t count = list.size();

    EXPECT_EQ(w.editor.EditCell(BaleGroup, 0, BaleColWeight, "300"), CellResult::Accepted);
    EXPECT_DOUBLE_EQ(double(list[0].Weight), 300 / double(w.s.Units.Weight()));
    EXPECT_TRUE(w.s.ConditionModified);
    EXPECT_NE(std::find(w.calls.begin(), w.calls.end(), "display"), w.calls.end());
    EXPECT_TRUE(w.sink.questions.empty());

    const balecargo_rec before = list[2];
    w.sink.answers = {MsgAnswer::No};
    EXPECT_EQ(w.editor.EditCell(BaleGroup, 2, BaleColPosY, "50"), CellResult::Refused);
    ASSERT_EQ(w.sink.questions.size(), 1u);
    EXPECT_EQ(w.sink.questions[0], std::string(BoundaryError) + " Proceed anyway ?");
    EXPECT_EQ(list[2].PosY, before.PosY);
    EXPECT_EQ(list[2].Corners, before.Corners);

    w.sink.answers = {MsgAnswer::YesToAll};
    EXPECT_EQ(w.editor.EditCell(BaleGroup, 2, BaleColPosY, "50"), CellResult::Accepted);
    w.sink.answers = {MsgAnswer::No};
    EXPECT_EQ(w.editor.EditCell(BaleGroup, 1, BaleColPosY, "50"), CellResult::Refused);
    EXPECT_EQ(w.sink.questions.size(), 3u) << "each edit asks for itself";

    // A new item stands at half the length: on deck that is between the
    // hatches, in the hold across a bulkhead; each is asked, No leaves the
    // list as it was, Yes adds the item on the level the plan shows.
    w.editor.BaleLevel = BaleOnDeck;
    w.sink.answers = {MsgAnswer::No};
    EXPECT_EQ(w.editor.EditCell(BaleGroup, int(count), BaleColCode, "PIPES"), CellResult::Refused);
    EXPECT_EQ(w.sink.questions.back(), std::string(OutsideDeckArea) + " Proceed anyway ?");
    EXPECT_EQ(list.size(), count);
    w.editor.BaleLevel = BaleInHold;
    w.sink.answers = {MsgAnswer::Yes};
    EXPECT_EQ(w.editor.EditCell(BaleGroup, int(count), BaleColCode, "PIPES"), CellResult::Accepted);
    EXPECT_EQ(w.sink.questions.back(), std::string(CrossLoading) + " Proceed anyway ?");
    ASSERT_EQ(list.size(), count + 1);
    EXPECT_EQ(list.back().CargoCode.str(), "PIPES");
    EXPECT_EQ(list.back().Where, BaleInHold);
    EXPECT_EQ(w.editor.EditCell(BaleGroup, int(count) + 1, BaleColCode, "NOSUCH"), CellResult::Refused);
    EXPECT_EQ(list.size(), count + 1);
    EXPECT_EQ(w.editor.EditCell(BaleGroup, 0, BaleColWhere, "NOWHERE"), CellResult::Refused);
    // The grid's new-item row takes a code.
    const GridData grid = LoadGrid(w.s, BaleGroup);
    EXPECT_TRUE(grid.Style(list.size() + 1, BaleColCode).Editable);
}
