// The bale cargo grid's drop-down choices, the grid row that follows a plan
// selection, and the bale items after the cargo code list changed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GridWindow.h"
#include "app/BaleCargoCommands.h"
#include "app/BaleCodeRefit.h"
#include "app/forms/PlanViewSelection.h"
#include "app/window/LoadGrids.h"
#include "calc/BalePlacement.h"
#include "calc/CycleInputs.h"
#include "model/CodeFiles.h"

using namespace kv;
using kvtest::GridWindow;

namespace {

std::vector<std::string> Codes(const KvState& s) {
    std::vector<std::string> out;
    for (const cargocode_rec& c : s.CargoCodeList) out.push_back(c.Code.str());
    return out;
}

cargocode_rec& Code(KvState& s, const std::string& code) {
    return s.CargoCodeList.at(size_t(FindCargoCode(s.CargoCodeList, code)));
}

panel_rec PanelAt(int position, double lcg) {
    panel_rec p;
    p.position = position;
    p.lcg = lcg;
    return p;
}

}  // namespace

// "Code" offers the cargo codes on every item row and on the row for a new
// item; "Where" offers the two levels every ship has, and the tween decks
// only where panels of that deck lie in the hold under the item.
TEST(BaleGridChoices, CodesAndTheLevelsOfTheHoldUnderTheItem) {
    GridWindow w("HEAVY LIFT");
    KvState& s = w.s;
    const auto& list = s.LoadData.BaleList;
    ASSERT_GE(list.size(), 2u);
    const std::vector<std::string> both = {"ON DECK", "IN HOLD"};

    GridData g = LoadGrid(s, BaleGroup);
    for (size_t row = 1; row <= list.size() + 1; ++row) EXPECT_EQ(g.ChoicesOf(row, BaleColCode), Codes(s)) << row;
    for (size_t row = 1; row <= list.size(); ++row) EXPECT_EQ(g.ChoicesOf(row, BaleColWhere), both) << row;
    EXPECT_TRUE(g.ChoicesOf(1, BaleColWeight).empty());
    EXPECT_TRUE(g.ChoicesOf(list.size() + 1, BaleColWhere).empty()) << "the new row takes only a code";

    // Upper tween deck panels in the hold of item 0, a lower one in the hold
    // of another item: each item is offered its own hold's decks.
    const int hold0 = HoldAtX(s.TankGroup, list[0].LCG);
    ASSERT_GE(hold0, 0);
    size_t other = 1;
    while (other < list.size() && HoldAtX(s.TankGroup, list[other].LCG) == hold0) ++other;
    ASSERT_LT(other, list.size());
    const int hold1 = HoldAtX(s.TankGroup, list[other].LCG);
    ASSERT_GE(hold1, 0);
    auto middle = [&](int h) {
        const tank_rec& t = s.TankGroup.Groups[1].Tanks[size_t(h)];
        return double(t.AftEnd + t.ForeEnd) / 2;
    };
    s.PanelList = {PanelAt(45, middle(hold0)), PanelAt(5, middle(hold1)), PanelAt(66, middle(hold1))};
    s.ShipInfo.Options[OptionTweenDeckPanels].Enabled = 0;
    EXPECT_EQ(BaleLevelChoices(s, 0), both) << "panels count only on a ship with tween deck panels";
    s.ShipInfo.Options[OptionTweenDeckPanels].Enabled = 1;
    EXPECT_EQ(BaleLevelChoices(s, 0), (std::vector<std::string>{"ON DECK", "IN HOLD", "1ST T/D"}));
    EXPECT_EQ(BaleLevelChoices(s, int(other)), (std::vector<std::string>{"ON DECK", "IN HOLD", "2ND T/D"}))
        << "a stowed panel (5) makes no deck";
    EXPECT_EQ(BaleLevelChoices(s, int(list.size())), both);

    // A row refreshed after its item moved to another hold offers that
    // hold's levels; equal lists are kept once.
    g = LoadGrid(s, BaleGroup);
    EXPECT_EQ(g.ChoicesOf(1, BaleColWhere).back(), "1ST T/D");
    const size_t lists = g.ChoiceLists.size();
    s.LoadData.BaleList[0].LCG = list[other].LCG;
    RefreshRow(s, g, BaleGroup, 0);
    EXPECT_EQ(g.ChoicesOf(1, BaleColWhere).back(), "2ND T/D");
    EXPECT_EQ(g.ChoiceLists.size(), lists);

    // A text chosen from the list is taken as typed.
    w.sink.answers = {MsgAnswer::Yes};
    EXPECT_EQ(w.editor.EditCell(BaleGroup, int(other), BaleColWhere, "2ND T/D"), CellResult::Accepted);
    EXPECT_EQ(list[other].Where, Bale2ndTD);
}

// The grid follows the plan: the bale grid the first selected item, a tank
// grid the tank of the first selected outline that its group has.
TEST(PlanSelectionRow, FirstSelectedItemOrTank) {
    GridWindow w("HEAVY LIFT");
    const KvState& s = w.s;
    const PlanPickContext bale{BaleGroup, BaleOnDeck};
    const int items = int(s.LoadData.BaleList.size());
    EXPECT_EQ(PlanSelectionGridRow(s, bale, {}), -1);
    EXPECT_EQ(PlanSelectionGridRow(s, bale, {3, 1}), 4);
    EXPECT_EQ(PlanSelectionGridRow(s, bale, {items, -1, 2}), 3) << "indexes beyond the list are passed over";

    const auto& objects = s.ShipInfo.PlanObjects;
    int ballast = -1, fuel = -1, tank = -1;
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string name = objects[i].ObjName.str();
        const int b = FindTankByName(s.TankGroup, 2, name);
        if (ballast < 0 && b >= 0) {
            ballast = int(i);
            tank = b;
        }
        if (fuel < 0 && FindTankByName(s.TankGroup, 3, name) >= 0) fuel = int(i);
    }
    ASSERT_GE(ballast, 0);
    ASSERT_GE(fuel, 0);
    const PlanPickContext ballastTab{2, 0};
    EXPECT_EQ(PlanSelectionGridRow(s, ballastTab, {ballast}), tank + 1);
    EXPECT_EQ(PlanSelectionGridRow(s, ballastTab, {fuel, ballast}), tank + 1) << "a fuel tank has no ballast row";
    EXPECT_EQ(PlanSelectionGridRow(s, ballastTab, {fuel}), -1);
    EXPECT_EQ(PlanSelectionGridRow(s, {3, 0}, {fuel}), FindTankByName(s.TankGroup, 3, objects[size_t(fuel)].ObjName.str()) + 1);
}

// After the cargo code list changed, the items of a changed code take its
// size and centre, what stands on them follows their new height, and an
// unchanged or only recoloured list changes nothing.
TEST(BaleCodeRefit, ItemsFollowTheirChangedCode) {
    GridWindow w("HEAVY LIFT");
    KvState& s = w.s;
    auto& list = s.LoadData.BaleList;
    // Item 3 (PIPES at y -2.5) onto item 2 (PIPES at y -5).
    ASSERT_EQ(list[2].CargoCode.str(), "PIPES");
    ASSERT_EQ(list[3].CargoCode.str(), "PIPES");
    BaleEdit onto;
    onto.PosY = list[2].PosY;
    w.sink.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(EditBaleItem(s, 3, onto, &w.sink).Accepted);
    const double pipes = double(Code(s, "PIPES").Height);
    ASSERT_NEAR(list[3].BaseZ, list[2].BaseZ + pipes, 1e-9);
    ASSERT_NE(list[2].AboveIndex, -1);
    s.ConditionModified = false;

    const std::vector<balecargo_rec> start = list;
    auto unchanged = [&](size_t i) {
        return list[i].Corners == start[i].Corners && list[i].BaseZ == start[i].BaseZ &&
               list[i].LCG == start[i].LCG && list[i].VCG == start[i].VCG && list[i].AboveIndex == start[i].AboveIndex;
    };
    std::vector<cargocode_rec> before = s.CargoCodeList;
    Code(s, "PIPES").Color = 0x123456;
    Code(s, "PIPES").CodeName.set("RENAMED");
    BaleRefit r = RefitBaleItemsToCodes(s, before);
    EXPECT_TRUE(r.Changed.empty());
    EXPECT_TRUE(r.Messages.empty());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_TRUE(unchanged(i)) << i;

    // Longer, taller and with its centre further forward.
    before = s.CargoCodeList;
    cargocode_rec& c = Code(s, "PIPES");
    c.Length = 13.0;
    c.Height = 2.5;
    c.CodeLCG = 6.5;
    r = RefitBaleItemsToCodes(s, before);
    std::vector<int> pipesItems;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].CargoCode.str() == "PIPES") pipesItems.push_back(int(i));
    EXPECT_EQ(r.Changed, pipesItems);
    for (int i : pipesItems) {
        const balecargo_rec& b = list[size_t(i)];
        EXPECT_EQ(b.Corners, BaleFootprint(b, c)) << i;
        EXPECT_EQ(b.Corners[1][0], int32_t(std::trunc((b.PosX + 13.0) * 100))) << i;
        EXPECT_NEAR(double(b.LCG), b.PosX + 6.5, 1e-9) << i;
        EXPECT_NEAR(double(b.ForeX), b.PosX + 13.0, 1e-9) << i;
        EXPECT_NEAR(double(b.VCG), double(c.CodeVCG) + b.BaseZ, 1e-9) << i;
    }
    EXPECT_NEAR(list[3].BaseZ, list[2].BaseZ + 2.5, 1e-9) << "the upper item stands on the taller one";
    EXPECT_EQ(list[2].BaseZ, start[2].BaseZ);
    EXPECT_NE(list[2].AboveIndex, -1);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].CargoCode.str() != "PIPES") {
            EXPECT_TRUE(unchanged(i)) << i;
        }
    }
    // The dialog's OK hands the changed items to the editing cycle; the
    // summary then carries the new centres.
    w.cycle.BaleCargoEdited();
    EXPECT_TRUE(s.ConditionModified);

    // A removed code leaves its items as they were and is reported.
    before = s.CargoCodeList;
    const std::vector<balecargo_rec> kept = list;
    s.CargoCodeList.erase(s.CargoCodeList.begin() + FindCargoCode(s.CargoCodeList, "TRAFO"));
    r = RefitBaleItemsToCodes(s, before);
    EXPECT_TRUE(r.Changed.empty());
    ASSERT_EQ(r.Messages.size(), 1u);
    EXPECT_EQ(r.Messages[0], "Bale cargo item 1: " + UnknownCargoCodeMessage("TRAFO"));
    EXPECT_EQ(list[0].Corners, kept[0].Corners);
}
