// Tween deck panels: the positions against the holds (the drawn-up ones
// where they fit, laid out from the holds where not), the arrangements of
// the seven types, setting panels in the grid, the totals, what OK stores
// and the levels offered.
#include <gtest/gtest.h>

#include <tuple>

#include "SampleFixture.h"
#include "containers/TweenDeck.h"

namespace {

// A ship whose holds take the drawn-up positions: one hold from 20 to 130 m.
kv::tankgroup_rec OneLongHold() {
    kv::tankgroup_rec t;
    kv::tank_rec h;
    h.AftEnd = 20;
    h.ForeEnd = 130;
    t.Groups[1].Tanks.push_back(h);
    return t;
}

// The hold holding [a, f], or -1.
int HoldOf(const kv::tankgroup_rec& t, double a, double f) {
    const auto& holds = t.Groups[1].Tanks;
    for (size_t i = 0; i < holds.size(); ++i)
        if (a >= double(holds[i].AftEnd) - 1e-9 && f <= double(holds[i].ForeEnd) + 1e-9) return int(i);
    return -1;
}

TEST(PanelLayout, DrawnUpPositionsStayWhereTheyFit) {
    const kv::PanelLayout l = kv::PanelLayout::ForShip(OneLongHold());
    EXPECT_FALSE(l.TweenDecksFromHolds());
    EXPECT_FALSE(l.HoldStacksFromHolds());
    EXPECT_DOUBLE_EQ(l.Find(41)->Lcg, 26.639);
    EXPECT_DOUBLE_EQ(l.Find(74)->Lcg, 123.303);
    EXPECT_DOUBLE_EQ(l.Find(74)->Vcg, 7.86);
    EXPECT_DOUBLE_EQ(l.Find(83)->Lcg, 70.454);
    EXPECT_DOUBLE_EQ(l.Find(82)->Vcg, 11.9675);
    EXPECT_DOUBLE_EQ(l.Find(34)->Lcg, 85.542);
    EXPECT_DOUBLE_EQ(l.Find(33)->Vcg, 9.324);
    EXPECT_DOUBLE_EQ(l.Find(1)->Lcg, 16.7655);
    EXPECT_DOUBLE_EQ(l.Find(1)->LcgTypeC, 15.462);
    EXPECT_DOUBLE_EQ(l.Find(14)->Vcg, 31.091);
    EXPECT_EQ(l.Find(44)->RequiredType, 2);
    EXPECT_EQ(l.Find(61)->RequiredType, 3);
}

TEST(PanelLayout, GrainBulkheadColumnsShowWhereThePanelsStand) {
    // "Bulkhead 2" (column 7, between the sixth and seventh tween deck
    // position) is the aft pair, "Bulkhead 1" (column 14) the forward one.
    const kv::PanelLayout l = kv::PanelLayout::DrawnUp();
    const double aft = l.Find(kv::BulkheadPairOfColumn(kv::AftBulkheadColumn))->Lcg;
    const double fore = l.Find(kv::BulkheadPairOfColumn(kv::ForeBulkheadColumn))->Lcg;
    EXPECT_GT(aft, l.Find(46)->Lcg);
    EXPECT_LT(aft, l.Find(48)->Lcg);
    EXPECT_GT(fore, l.Find(51)->Lcg);
    EXPECT_LT(fore, l.Find(53)->Lcg);
    EXPECT_LT(aft, fore);
}

TEST(PanelLayout, SampleShipPositionsLieInItsHolds) {
    const kv::KvState s = kvtest::EmptySample();
    const kv::PanelLayout l = kv::PanelLayout::ForShip(s.TankGroup);
    EXPECT_TRUE(l.TweenDecksFromHolds());
    EXPECT_TRUE(l.HoldStacksFromHolds());
    int without = 0;
    for (const kv::PanelPlace& p : l.Places()) {
        if (kv::IsStackPosition(p.Number)) continue;  // on deck
        if (!p.Available) {
            ++without;
            continue;
        }
        const int type = p.RequiredType ? p.RequiredType : 1;
        const double half = kv::PanelForeAftExtent(type, p.Number) / 2;
        EXPECT_GE(HoldOf(s.TankGroup, p.Lcg - half, p.Lcg + half), 0) << "position " << p.Number << " at " << p.Lcg;
    }
    // Fourteen panels need 93 m of tween deck; the seven holds with their
    // bulkheads leave room for twelve of them on each deck.
    EXPECT_EQ(without, 4);
    EXPECT_FALSE(l.Find(53)->Available);
    EXPECT_FALSE(l.Find(74)->Available);
    // Positions ascend aft to forward and never overlap.
    for (int n = 41; n < 52; ++n) {
        const kv::PanelPlace *a = l.Find(n), *b = l.Find(n + 1);
        EXPECT_LE(a->Lcg + kv::PanelType(a->RequiredType).SizeX / 2, b->Lcg - kv::PanelType(b->RequiredType).SizeX / 2)
            << n;
    }
    // The aft grain bulkhead stands between positions 46 and 47, in one hold.
    const double bulkhead = l.Find(83)->Lcg;
    EXPECT_GT(bulkhead, l.Find(46)->Lcg);
    EXPECT_LT(bulkhead, l.Find(47)->Lcg);
}

class TweenDeck : public ::testing::Test {
protected:
    kv::KvState s = kvtest::EmptySample();
    kv::TweenDeckDialog dialog{kv::PanelLayout::DrawnUp()};
    kv::RecordingSink sink;
    int Count(int first, int last) const {
        int n = 0;
        for (const kv::panel_rec& p : dialog.AllPanels()) n += p.position >= first && p.position <= last;
        return n;
    }
};

TEST_F(TweenDeck, Arrangements) {
    dialog.Activate(s);
    EXPECT_EQ(dialog.Type(), 0);
    EXPECT_TRUE(dialog.AllPanels().empty());

    dialog.SetType(kv::ArrStowedOnDeck);
    EXPECT_EQ(Count(1, 14), 14);
    EXPECT_NEAR(dialog.Totals().Weight, 8 * 58 + 5 * 50 + 30, 1e-9);
    // Stacked by type: B panels first, the C panel on top.
    EXPECT_EQ(dialog.Stack().front().panel_type, 1);
    EXPECT_EQ(dialog.Stack().back().panel_type, 3);
    EXPECT_EQ(dialog.Stack().back().position, 14);
    EXPECT_DOUBLE_EQ(double(dialog.Stack().back().lcg), 15.462);

    for (auto [type, first, last] : {std::tuple{2, 21, 34}, std::tuple{3, 61, 74}, std::tuple{4, 41, 54}}) {
        dialog.SetType(type);
        EXPECT_EQ(Count(first, last), 14) << type;
        for (const kv::panel_rec& p : dialog.Placed())
            EXPECT_EQ(p.panel_type, dialog.Layout().Find(p.position)->RequiredType) << p.position;
    }
    dialog.SetType(kv::ArrGrainBulkhead);
    EXPECT_EQ(Count(81, 84), 4);
    EXPECT_EQ(Count(1, 10), 10);
    for (const kv::panel_rec& p : dialog.Placed()) EXPECT_EQ(p.panel_type, 1);
    // Standing upright: thickness fore and aft, size up and down.
    const kv::panel_rec& g = dialog.Placed().front();
    EXPECT_NEAR(double(g.fwd_x - g.aft_x), 1.16, 1e-12);
    EXPECT_NEAR(double(g.top_z - g.bottom_z), 6.825, 1e-12);

    dialog.SetType(kv::ArrUserPositions);  // every panel back in the stack
    EXPECT_EQ(Count(1, 14), 14);
    dialog.SetType(kv::ArrWithout);
    EXPECT_TRUE(dialog.AllPanels().empty());
    EXPECT_EQ(dialog.Totals().Weight, 0);
}

TEST_F(TweenDeck, SettingPanelsOneByOne) {
    dialog.Activate(s);
    dialog.SetType(kv::ArrStowedOnDeck);
    dialog.DoubleClick(1, 2, sink);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please select Tweendeck && Bulkhead User Position."});

    dialog.SetType(kv::ArrUserPositions);
    sink.messages.clear();
    dialog.DoubleClick(1, 2, sink);  // position 41 takes the only C panel
    ASSERT_EQ(dialog.Placed().size(), 1u);
    EXPECT_EQ(dialog.Placed()[0].position, 41);
    EXPECT_EQ(dialog.Placed()[0].panel_type, 3);
    dialog.DoubleClick(1, 4, sink);  // position 61 needs one too
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please check the panel left."});
    EXPECT_EQ(dialog.Placed().size(), 1u);
    // The stack closes up: 13 panels on positions 1 to 13.
    EXPECT_EQ(Count(1, 13), 13);

    dialog.DoubleClick(7, 3, sink);  // "Bulkhead 2": the aft pair
    EXPECT_EQ(Count(83, 84), 2);
    dialog.DoubleClick(7, 5, sink);  // freed together
    EXPECT_EQ(Count(83, 84), 0);
    dialog.DoubleClick(14, 1, sink);
    EXPECT_EQ(Count(81, 82), 2);
    dialog.DoubleClick(1, 2, sink);  // 41 back to the stack
    EXPECT_EQ(Count(41, 41), 0);
    dialog.DoubleClick(0, 2, sink);  // not a position
    dialog.DoubleClick(3, 3, sink);  // between the decks
    EXPECT_EQ(dialog.Placed().size(), 2u);
}

TEST_F(TweenDeck, BulkheadPairNeedsTwoBPanels) {
    dialog.Activate(s);
    dialog.SetType(kv::ArrUserPositions);
    // Use up seven of the eight B panels on the upper tween deck.
    for (int col : {2, 3, 6, 8, 9, 12, 13}) dialog.DoubleClick(col, 2, sink);
    ASSERT_EQ(dialog.Placed().size(), 7u);
    dialog.DoubleClick(14, 3, sink);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Please check the panel left."});
    EXPECT_EQ(Count(81, 82), 0);
    EXPECT_EQ(dialog.Stack().front().panel_type, 1);  // the one B given back
}

TEST_F(TweenDeck, OkStoresPanelsTypeAndLevels) {
    dialog.Activate(s);
    dialog.SetType(kv::ArrUpperTweenDeck);
    kv::TweenDeckLevels l = dialog.Ok(s);
    EXPECT_TRUE(l.First);
    EXPECT_FALSE(l.Second);
    EXPECT_EQ(s.LoadData.CompCodes[0], 4);
    EXPECT_EQ(s.PanelList.size(), 14u);
    EXPECT_TRUE(s.ConditionModified);

    // Opened again: the stored type and panels come back.
    kv::TweenDeckDialog again{kv::PanelLayout::DrawnUp()};
    again.Activate(s);
    EXPECT_EQ(again.Type(), 4);
    EXPECT_EQ(again.Placed().size(), 14u);

    dialog.SetType(kv::ArrUserPositions);
    dialog.DoubleClick(2, 4, sink);  // 62, lower
    l = dialog.Ok(s);
    EXPECT_FALSE(l.First);
    EXPECT_TRUE(l.Second);
    EXPECT_EQ(kv::LevelsFor(kv::ArrLowerTweenDeck, {}).Second, true);
    EXPECT_EQ(kv::LevelsFor(kv::ArrGrainBulkhead, s.PanelList).First, false);

    dialog.SetType(kv::ArrWithout);
    dialog.Ok(s);
    EXPECT_TRUE(s.PanelList.empty());
    EXPECT_EQ(s.LoadData.CompCodes[0], 0);
}

TEST_F(TweenDeck, ShipWithoutBaleCompartmentsKeepsTheTypeOutOfCompCodes) {
    s.LoadData.CompCodes.clear();
    dialog.Activate(s);
    dialog.SetType(kv::ArrLowerTweenDeck);
    dialog.Ok(s);
    EXPECT_TRUE(s.LoadData.CompCodes.empty());
    EXPECT_EQ(s.PanelList.size(), 14u);
    // Read back as user positions, which shows any arrangement as it is.
    EXPECT_EQ(kv::StoredArrangementType(s), kv::ArrUserPositions);
    kv::TweenDeckDialog again{kv::PanelLayout::DrawnUp()};
    again.Activate(s);
    EXPECT_EQ(again.Placed().size(), 14u);
}

TEST_F(TweenDeck, TotalsAndGrid) {
    dialog.Activate(s);
    dialog.SetType(kv::ArrUserPositions);
    dialog.DoubleClick(1, 2, sink);  // C at 41
    const kv::PanelTotals t = dialog.Totals();
    double w = 0, l = 0, v = 0;
    for (const kv::panel_rec& p : dialog.AllPanels()) {
        w += double(p.weight);
        l += double(p.weight * p.lcg);
        v += double(p.weight * p.vcg);
    }
    EXPECT_DOUBLE_EQ(t.Weight, 744);
    EXPECT_NEAR(t.Lcg, l / w, 1e-9);
    EXPECT_NEAR(t.Vcg, v / w, 1e-9);
    EXPECT_EQ(dialog.TotalTexts(s)[0], "744.000");

    const kv::TweenDeckGrid g = dialog.Grid();
    EXPECT_EQ(g.Cells[0][0].Text, "T/D");
    EXPECT_EQ(g.Cells[0][1].Text, "TWEEN DECK PANELS SETTING");
    EXPECT_EQ(g.Cells[2][0].Text, "Upper");
    EXPECT_EQ(g.Cells[4][0].Text, "Lower");
    EXPECT_EQ(g.Cells[1][1].Text, "C");
    EXPECT_EQ(g.Cells[1][4].Text, "A");
    EXPECT_EQ(g.Cells[1][7].Text, "Bulkhead 2");
    EXPECT_EQ(g.Cells[1][14].Text, "Bulkhead 1");
    EXPECT_EQ(g.Cells[1][16].Text, "A");
    EXPECT_EQ(g.Cells[2][1].Colour, 0xDDDDDD);
    EXPECT_EQ(g.Cells[4][1].Colour, 0xFFFFFF);
    EXPECT_EQ(g.ColumnWidths[7], 25);
    EXPECT_EQ(g.RowHeights[5], 80);
}

TEST(TweenDeckSample, NoRoomPositionsAreRefused) {
    kv::KvState s = kvtest::EmptySample();
    kv::TweenDeckDialog dialog(kv::PanelLayout::ForShip(s.TankGroup));
    dialog.Activate(s);
    dialog.SetType(kv::ArrUpperTweenDeck);
    // Twelve on the tween deck, the two without room in the stack.
    int placed = 0;
    for (const kv::panel_rec& p : dialog.AllPanels()) placed += kv::IsUpperTweenDeck(p.position);
    EXPECT_EQ(placed, 12);
    EXPECT_EQ(dialog.Stack().size(), 2u);
    kv::RecordingSink sink;
    dialog.SetType(kv::ArrUserPositions);
    dialog.DoubleClick(15, 2, sink);  // position 53
    EXPECT_EQ(sink.messages, std::vector<std::string>{kv::NoRoomMessage});
    EXPECT_FALSE(dialog.Grid().Cells[2][15].Available);
}

}  // namespace
