// Bale cargo placement: the placement check in centimetres, the base heights,
// stacking and relinking, the moves and discharges with their questions, and
// what an opened condition's bale list cannot be drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BaleFixture.h"
#include "app/BaleCargoCommands.h"
#include "calc/CycleInputs.h"

using kv::MsgAnswer;

namespace {

using kvtest::BaleShip;

TEST(BalePlacement, CheckTable) {
    struct Case {
        const char* what;
        const char* code;
        int where;
        double x, y;
        int dx, dy;
        const char* message;  // "" when acceptable
    };
    // Worked cases: BOX at x 38 spans 38..42 across the A/B edge at 40; WIDE at (66, 4) spans x
    // 66..86, y 3..5, so its corners lie in U's arms while its middle crosses the notch; BOX at y
    // 7 reaches 8 and one more centimetre leaves A; 2000 cm moves BOX from 25 to 45, wholly in B;
    // x 1 shifted -101 cm starts at -0.01; at x 97 it reaches 101, and BoundaryError wins over the
    // deck area check.
    const Case cases[] = {
        {"on deck inside one area", "BOX", kv::BaleOnDeck, 25, 0, 0, 0, ""},
        {"on deck flush with the area's edges", "BOX", kv::BaleOnDeck, 20, -7, 0, 0, ""},
        {"on deck across two adjacent areas", "BOX", kv::BaleOnDeck, 38, 0, 0, 0, kv::OutsideDeckArea},
        {"on deck, every corner in the area, across its notch", "WIDE", kv::BaleOnDeck, 66, 4, 0, 0,
         kv::OutsideDeckArea},
        {"on deck, one centimetre over the area's edge", "BOX", kv::BaleOnDeck, 25, 7, 0, 1, kv::OutsideDeckArea},
        {"on deck shifted into the next area", "BOX", kv::BaleOnDeck, 25, 0, 2000, 0, ""},
        {"aft of the ship", "BOX", kv::Bale1stTD, 1, 0, -101, 0, kv::BoundaryError},
        {"beyond the side", "BOX", kv::Bale1stTD, 25, 9.5, 0, 0, kv::BoundaryError},
        {"at the side", "BOX", kv::Bale1stTD, 25, 9, 0, 0, ""},
        {"boundary before the deck areas", "BOX", kv::BaleOnDeck, 97, 0, 0, 0, kv::BoundaryError},
        {"in hold inside a compartment", "BOX", kv::BaleInHold, 31, 0, 0, 0, ""},
        {"in hold across a compartment's end", "BOX", kv::BaleInHold, 28, 0, 0, 0, kv::CrossLoading},
        {"in hold, centre in no hold", "BOX", kv::BaleInHold, 43, 0, 0, 0, ""},
    };
    // In hold, BOX at 28 spans 28..32 across NO.1 COMP's end at 30 and is refused, at 31 it lies
    // wholly past it and is accepted, and at 43 its centre 45 falls between the holds and is
    // accepted too.
    for (const Case& c : cases) {
        BaleShip ship;
        // x is the item's aft end and y its centre: a BOX at (x, y) covers x..x+4 and y-1..y+1,
        // and dx, dy shift it in centimetres before the check.
        const kv::balecargo_rec b = ship.Add(c.code, c.where, c.x, c.y);
        const kv::PlacementVerdict v = kv::CheckBalePlacement(ship.State, b, c.dx, c.dy);
        // A case with an empty message must be acceptable, and an acceptable one must also carry
        // an empty message.
        EXPECT_EQ(v.Acceptable, std::string(c.message).empty()) << c.what;
        EXPECT_EQ(v.Message, c.message) << c.what;
    }
}

TEST(BalePlacement, HoldCarryingTankCargoIsAlreadyUsed) {
    BaleShip ship;
    // Summary 2 lists the holds' tank contents in hold order, so a weight on its item 1 marks NO.2
    // HOLD as carrying tank cargo.
    ship.State.CalcData.Summaries[2].Items[1].Weight = 120;
    const kv::balecargo_rec in2 = ship.Add("BOX", kv::BaleInHold, 60, 0);
    const kv::balecargo_rec in1 = ship.Add("BOX", kv::BaleInHold, 31, 0);
    EXPECT_EQ(kv::CheckBalePlacement(ship.State, in2, 0, 0).Message, "NO.2 HOLD is already used");
    // NO.1 HOLD carries nothing, so the same check passes there; a 2500 cm shift takes the item
    // from 31 to 56, inside NO.2 HOLD (50..80).
    EXPECT_TRUE(kv::CheckBalePlacement(ship.State, in1, 0, 0).Acceptable);
    // Shifted from the free hold into the used one.
    EXPECT_EQ(kv::CheckBalePlacement(ship.State, in1, 2500, 0).Message, "NO.2 HOLD is already used");
}

TEST(BalePlacement, BaseHeightByLevel) {
    BaleShip ship;
    struct Case {
        int where;
        double x;
        bool panels;
        double z;
    };
    // In hold at x 45, between the holds, the base is 10, the same as on deck; at x 5, aft of
    // every hold, it is NO.1 HOLD's floor of 1.
    const Case cases[] = {
        {kv::BaleOnDeck, 30, false, 10},   {kv::BaleInHold, 30, false, 1},   {kv::BaleInHold, 60, false, 1.5},
        {kv::Bale1stTD, 30, false, 11.06}, {kv::Bale2ndTD, 30, false, 8.46}, {kv::BaleBottom, 30, false, 10},
        {kv::BaleBottom, 30, true, 10},    {kv::BaleInHold, 45, false, 10},  {kv::BaleInHold, 5, false, 1},
    };
    for (const Case& c : cases) {
        // The option is set on every case, so one case's panel setting never carries into the
        // next.
        ship.State.ShipInfo.Options[kv::OptionTweenDeckPanels].Enabled = c.panels;
        EXPECT_DOUBLE_EQ(kv::BaleBaseHeight(ship.State, c.where, c.x), c.z) << c.where << " at " << c.x;
    }
    // Without panels a level of its own stands at Depth; the barge's deck
    // height equals Depth, so give the hold a lower deck to tell them apart.
    ship.State.TankGroup.Groups[1].Tanks[0].TopZ = 9;
    ship.State.ShipInfo.Options[kv::OptionTweenDeckPanels].Enabled = 0;
    // Panels off: BaleBottom stays at 10 although the hold's deck is now 9; panels on, it follows
    // the hold's TopZ of 9.
    EXPECT_DOUBLE_EQ(kv::BaleBaseHeight(ship.State, kv::BaleBottom, 30), 10);
    ship.State.ShipInfo.Options[kv::OptionTweenDeckPanels].Enabled = 1;
    EXPECT_DOUBLE_EQ(kv::BaleBaseHeight(ship.State, kv::BaleBottom, 30), 9);
}

TEST(BalePlacement, FootprintAndOverlap) {
    BaleShip ship;
    // BOX 4 x 2 from (50.25, -1.25) covers x 5025..5425 cm and y -25..-225 cm; LCG is the aft end
    // plus CodeLCG 2, giving 52.25, and ForeX is 50.25 + 4.
    const kv::balecargo_rec b = ship.Add("BOX", kv::BaleInHold, 50.25, -1.25);
    EXPECT_EQ(b.Corners, (kv::BaleCorners{{{5025, -25}, {5425, -25}, {5425, -225}, {5025, -225}}}));
    EXPECT_DOUBLE_EQ(double(b.LCG), 52.25);
    EXPECT_DOUBLE_EQ(double(b.SideY1), -0.25);
    EXPECT_DOUBLE_EQ(double(b.ForeX), 54.25);
    // Centimetres truncated toward zero: 20.15 m is 2014.99... cm in binary,
    // -1.333 m is -133 cm (not -134).
    const kv::balecargo_rec t = ship.Add("BOX", kv::BaleInHold, 20.15, -0.333);
    EXPECT_EQ(t.Corners[0][0], 2014);
    // y -0.333 + 1 = 0.667 m truncates to 66 cm, and -0.333 - 1 = -1.333 m truncates to -133.
    EXPECT_EQ(t.Corners[0][1], 66);
    EXPECT_EQ(t.Corners[3][1], -133);

    // A 4 x 2 m footprint in centimetres. Only a shared area counts as overlap: 400 in x or 200 in
    // y makes edges touch, (400, 200) meets at one corner, and (-399, 199) still shares a 1 cm
    // square.
    const kv::BaleCorners a = {{{0, 100}, {400, 100}, {400, -100}, {0, -100}}};
    struct Case {
        int dx, dy;
        bool overlap;
    };
    // Shared area, touching along an edge, touching at a corner, apart.
    for (Case c : {Case{399, 0, true}, Case{400, 0, false}, Case{0, 200, false}, Case{400, 200, false},
                   Case{-399, 199, true}, Case{0, -500, false}})
        EXPECT_EQ(kv::FootprintsOverlap(a, kv::ShiftCorners(a, c.dx, c.dy)), c.overlap) << c.dx << "," << c.dy;
}

TEST(BalePlacement, StackingAndRelinking) {
    BaleShip ship;
    auto& list = ship.State.LoadData.BaleList;
    ship.Add("BOX", kv::BaleInHold, 31, 0);    // 0: 31..35
    ship.Add("TALL", kv::BaleInHold, 34, 1);   // 1: 34..38, overlaps 0
    ship.Add("BOX", kv::BaleInHold, 35, -3);   // 2: 35..39 beside both
    ship.Add("BOX", kv::BaleOnDeck, 31, 0);    // 3: same footprint as 0, another level

    // A copy of item 1 stacked with no shift at index 1 lands on item 0 at floor 1 plus BOX height
    // 3, and item 0 links up to it; deck item 3 has the same footprint but is on another level, so
    // it is ignored.
    kv::balecargo_rec copy = list[1];
    kv::StackBaleItem(ship.State, copy, 0, 0, 1);
    EXPECT_DOUBLE_EQ(copy.BaseZ, 1 + 3);  // on item 0, not on the deck item
    EXPECT_EQ(list[0].AboveIndex, 1);
    EXPECT_EQ(list[3].AboveIndex, -1);

    // An item whose own floor is higher keeps it.
    kv::balecargo_rec high = list[1];
    high.BaseZ = 5;
    // The test expects a higher floor of the item's own to be kept: 5 is above the 4 that item 0
    // would give.
    kv::StackBaleItem(ship.State, high, 0, 0, 1);
    EXPECT_DOUBLE_EQ(high.BaseZ, 5);

    // Relinking: item 0 is overlapped only by an item that stands no higher.
    list[1].BaseZ = 1;
    // With item 1 back on the floor at 1 it no longer stands above item 0, so the link is cleared.
    kv::RelinkBaleStacks(list);
    EXPECT_EQ(list[0].AboveIndex, -1);
    list[1].BaseZ = 4;
    list[0].AboveIndex = 1;
    // Raised again to 4, item 1 is found above item 0 and relinked, while item 1 itself carries
    // nothing and gets -1.
    kv::RelinkBaleStacks(list);
    EXPECT_EQ(list[0].AboveIndex, 1);
    EXPECT_EQ(list[1].AboveIndex, -1);
}

// Three on-deck items that a 1 m shift forward puts across the deck areas A
// and B (the first two) or keeps in A (the third).
struct DragCase {
    const char* what;
    // Answers handed out in turn to the sink's questions.
    std::vector<MsgAnswer> answers;
    // Indices expected to have moved, in the order reported.
    std::vector<int> moved;
    // How many questions the drag is expected to ask.
    size_t questions;
};

TEST(BaleMove, ProceedAnswersHoldForOneCommand) {
    const DragCase cases[] = {
        {"No skips the item, the next is asked", {MsgAnswer::No, MsgAnswer::Yes}, {1, 2}, 2},
        {"Yes to All moves the later failing item unasked", {MsgAnswer::YesToAll}, {0, 1, 2}, 1},
        {"No to All ends the drag", {MsgAnswer::NoToAll}, {}, 1},
        {"Cancel ends it too", {MsgAnswer::Cancel}, {}, 1},
        {"No, then No to All", {MsgAnswer::No, MsgAnswer::NoToAll}, {}, 2},
        {"Yes, then No", {MsgAnswer::Yes, MsgAnswer::No}, {0, 2}, 2},
    };
    for (const DragCase& c : cases) {
        BaleShip ship;
        // Items 0 and 1 cover x 35.5..39.5; a 100 cm shift makes them 36.5..40.5, across the A/B
        // edge at 40, so each may ask. Item 2 at 22 stays inside A and is never asked about.
        ship.Add("BOX", kv::BaleOnDeck, 35.5, -5);
        ship.Add("BOX", kv::BaleOnDeck, 35.5, 5);
        ship.Add("BOX", kv::BaleOnDeck, 22, 0);
        kv::RecordingSink sink(MsgAnswer::No);
        sink.answers = c.answers;
        const kv::BaleMoveOutcome r = kv::MoveBaleItems(ship.State, {0, 1, 2}, 100, 0, &sink);
        EXPECT_EQ(r.Moved, c.moved) << c.what;
        ASSERT_EQ(sink.questions.size(), c.questions) << c.what;
        EXPECT_EQ(sink.questions[0], std::string(kv::OutsideDeckArea) + " Proceed anyway ?") << c.what;
        const auto& list = ship.State.LoadData.BaleList;
        for (int i = 0; i < 3; ++i) {
            const bool moved = std::find(c.moved.begin(), c.moved.end(), i) != c.moved.end();
            const double x0 = i == 2 ? 22 : 35.5;
            EXPECT_DOUBLE_EQ(list[size_t(i)].PosX, moved ? x0 + 1 : x0) << c.what << " item " << i;
            // Corners must follow PosX, truncated to centimetres: 36.5 m gives 3650.
            EXPECT_EQ(list[size_t(i)].Corners[0][0], int(std::trunc((moved ? x0 + 1 : x0) * 100))) << c.what;
        }
        // The condition is marked modified exactly when at least one item moved.
        EXPECT_EQ(ship.State.ConditionModified, !c.moved.empty()) << c.what;
    }

    // "Yes to All" of one drag does not answer the next one.
    BaleShip ship;
    ship.Add("BOX", kv::BaleOnDeck, 35.5, -5);
    kv::RecordingSink sink(MsgAnswer::No);
    sink.answers = {MsgAnswer::YesToAll};
    EXPECT_EQ(kv::MoveBaleItems(ship.State, {0}, 100, 0, &sink).Moved.size(), 1u);
    // The second drag asks again, the second question, and with no queued answer left the item
    // stays at 36.5.
    EXPECT_TRUE(kv::MoveBaleItems(ship.State, {0}, 100, 0, &sink).Moved.empty());
    EXPECT_EQ(sink.questions.size(), 2u);
    // Nobody to ask: the failing item stays.
    EXPECT_TRUE(kv::MoveBaleItems(ship.State, {0}, 100, 0, nullptr).Moved.empty());
}

TEST(BaleMove, StacksMovesTheCentresAndFollowsTheCycle) {
    BaleShip ship;
    auto& list = ship.State.LoadData.BaleList;
    ship.Add("BOX", kv::BaleInHold, 31, 0, 20);  // 0: 31..35, base 1
    ship.Add("BOX", kv::BaleInHold, 36, 0, 30);  // 1: 36..40
    kv::RecordingSink sink;
    // Shifted -300 and +50 cm, item 1 goes to (33, 0.5) over item 0 (31..35), so it stacks at 1 +
    // 3 = 4 without any question.
    const kv::BaleMoveOutcome r = kv::MoveBaleItems(ship.State, {1}, -300, 50, &sink);  // onto item 0
    ASSERT_EQ(r.Moved, std::vector<int>{1});
    EXPECT_TRUE(sink.questions.empty());
    const kv::balecargo_rec& up = list[1];
    EXPECT_DOUBLE_EQ(up.PosX, 33);
    EXPECT_DOUBLE_EQ(up.PosY, 0.5);
    EXPECT_DOUBLE_EQ(up.BaseZ, 4);
    // VCG is base plus half the height, 4 + 1.5, and LCG is 33 + CodeLCG 2.
    EXPECT_DOUBLE_EQ(double(up.VCG), 5.5);
    EXPECT_DOUBLE_EQ(double(up.LCG), 35);
    EXPECT_DOUBLE_EQ(double(up.TCG), 0.5);
    EXPECT_EQ(up.Corners[0][0], 3300);
    // Corner y is PosY + 1 m = 1.5 m, 150 cm.
    EXPECT_EQ(up.Corners[0][1], 150);
    EXPECT_EQ(list[0].AboveIndex, 1);
    // The cycle ran on the moved item: the summary and the deadweight.
    const kv::tanksummary_rec& bale = ship.State.CalcData.Summaries[1];
    EXPECT_DOUBLE_EQ(double(bale.Weight), 50);
    // Weighted: item 0 at 1 + 1.5 = 2.5 with 20, item 1 at 5.5 with 30, (50 + 165) / 50 = 4.3.
    EXPECT_NEAR(double(bale.VCG), (20 * 2.5 + 30 * 5.5) / 50.0, 1e-12);
    EXPECT_DOUBLE_EQ(double(ship.State.CalcData.Deadweight), 50);

    // The lower item is refused before any question, even where its own check
    // would fail (shifted out of the ship); the drag ends there.
    ship.Add("BOX", kv::BaleInHold, 21, 5);  // 2
    sink.questions.clear();
    // Item 0 now carries item 1, so it is refused with CannotMoveBelow and item 2 is left
    // unhandled; -5000 cm would put item 2 at x -29, aft of the ship, yet nothing is asked.
    const kv::BaleMoveOutcome stuck = kv::MoveBaleItems(ship.State, {0, 2}, -5000, 0, &sink);
    EXPECT_TRUE(stuck.Moved.empty());
    ASSERT_EQ(stuck.Refused.size(), 1u);
    EXPECT_EQ(stuck.Refused[0].Message, kv::CannotMoveBelow);
    EXPECT_EQ(stuck.NotHandled, std::vector<int>{2});
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_EQ(sink.messages, std::vector<std::string>{kv::CannotMoveBelow});
    EXPECT_DOUBLE_EQ(list[0].PosX, 31);

    // Moved off again, the upper item comes down and the lower is free.
    ASSERT_EQ(kv::MoveBaleItems(ship.State, {1}, 300, 0, &sink).Moved.size(), 1u);
    // Shifted back to x 36, item 1 no longer overlaps item 0, so it returns to the hold floor at 1
    // and item 0's link clears.
    EXPECT_DOUBLE_EQ(list[1].BaseZ, 1);
    EXPECT_EQ(list[0].AboveIndex, -1);
    EXPECT_EQ(kv::MoveBaleItems(ship.State, {0}, -100, 0, &sink).Moved.size(), 1u);
}

TEST(BaleMove, ItemSelectedTwiceMovesOnce) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);
    kv::RecordingSink sink;
    // With a repeated index the item moves by 100 cm only once, from 31 to 32.
    EXPECT_EQ(kv::MoveBaleItems(ship.State, {0, 0}, 100, 0, &sink).Moved, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(ship.State.LoadData.BaleList[0].PosX, 32);
}

TEST(BaleMove, ItemInTheGapKeepsItsWeightInTheSummary) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0, 25);
    kv::RecordingSink sink;
    // 1000 cm puts the BOX at 41..45, centre 43, between NO.1 HOLD's end at 40 and NO.2 HOLD's
    // start at 50.
    ASSERT_EQ(kv::MoveBaleItems(ship.State, {0}, 1000, 0, &sink).Moved.size(), 1u);  // centre at 43: a gap
    const kv::balecargo_rec& b = ship.State.LoadData.BaleList[0];
    EXPECT_DOUBLE_EQ(b.BaseZ, 10);  // Depth
    const auto& items = ship.State.CalcData.Summaries[1].Items;
    EXPECT_DOUBLE_EQ(double(items[0].Weight), 25);  // nearer NO.1 HOLD (ends at 40) than NO.2 (from 50)
    // Summary items follow the holds' order, so item 0 is NO.1 HOLD, and its LCG is the bale's own
    // centre, 43.
    EXPECT_DOUBLE_EQ(double(items[0].LCG), 43);
    EXPECT_DOUBLE_EQ(double(ship.State.CalcData.Deadweight), 25);
}

TEST(BaleMove, UnknownCodeIsRefusedAndTheOthersMove) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);
    // Renamed after Add, so the item keeps its footprint while its code is absent from the list.
    ship.State.LoadData.BaleList[0].CargoCode.set("GONE");
    ship.Add("BOX", kv::BaleInHold, 31, 5);
    kv::RecordingSink sink;
    const kv::BaleMoveOutcome r = kv::MoveBaleItems(ship.State, {0, 1}, 100, 0, &sink);
    EXPECT_EQ(r.Moved, std::vector<int>{1});
    ASSERT_EQ(sink.messages.size(), 1u);
    // The exact text is pinned here, so any change to its wording breaks this test.
    EXPECT_EQ(sink.messages[0], "Can not found cargo code : GONEplease check cargo code information!");
    EXPECT_DOUBLE_EQ(ship.State.LoadData.BaleList[0].PosX, 31);
}

TEST(BaleDischarge, DescendingWalkOverStacks) {
    struct Case {
        const char* what;
        bool upperHasGreaterIndex;
        std::vector<int> discharged;
        size_t left;
    };
    for (const Case& c : {Case{"upper item after the lower: the whole stack goes", true, {1, 0}, 0},
                          Case{"lower item after the upper: only the upper goes", false, {0}, 1}}) {
        BaleShip ship;
        auto& list = ship.State.LoadData.BaleList;
        ship.Add("BOX", kv::BaleInHold, 31, 0, 20);
        ship.Add("BOX", kv::BaleInHold, 31, 0, 30);
        const int upper = c.upperHasGreaterIndex ? 1 : 0, lower = 1 - upper;
        list[size_t(upper)].BaseZ = 4;
        // Both items share one footprint; the upper is raised to 4 and the lower links to it.
        list[size_t(lower)].AboveIndex = upper;
        kv::RecordingSink sink(MsgAnswer::Yes);
        // Index 1 is listed twice, and one question covers the whole command. With the upper at
        // index 1 the descending walk takes it first, then the lower, now free; with the upper at
        // index 0, the lower at index 1 comes first while still carrying and is refused.
        const kv::BaleDischargeOutcome r = kv::DischargeBaleItems(ship.State, {1, 0, 1}, &sink);
        EXPECT_EQ(sink.questions, std::vector<std::string>{kv::DischargeQuestion}) << c.what;
        EXPECT_EQ(r.Discharged, c.discharged) << c.what;
        ASSERT_EQ(list.size(), c.left) << c.what;
        if (c.left) {
            EXPECT_EQ(sink.messages, std::vector<std::string>{kv::CannotDischargeBelow}) << c.what;
            // Only the second case reaches here: the remaining item is the 30 t lower one, at
            // index 0 once the upper is gone.
            EXPECT_DOUBLE_EQ(double(list[0].Weight), c.upperHasGreaterIndex ? 20 : 30) << c.what;
            EXPECT_EQ(list[0].AboveIndex, -1) << c.what;  // relinked once its load was gone
        }
        EXPECT_DOUBLE_EQ(double(ship.State.CalcData.Summaries[1].Weight), c.left ? 30 : 0) << c.what;
    }

    // Answered No: nothing changes, no cycle.
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);
    kv::RecordingSink sink(MsgAnswer::No);
    // No to the single question leaves the list and the modified flag as they were.
    const kv::BaleDischargeOutcome r = kv::DischargeBaleItems(ship.State, {0}, &sink);
    EXPECT_FALSE(r.Confirmed);
    EXPECT_EQ(ship.State.LoadData.BaleList.size(), 1u);
    EXPECT_FALSE(ship.State.ConditionModified);
}

TEST(BaleFootprints, OpenedConditionIsCheckedOnce) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);
    ship.Add("BOX", kv::BaleInHold, 22, 0);
    ship.Add("TALL", kv::BaleInHold, 60, 0);
    auto& list = ship.State.LoadData.BaleList;
    // Spoils a stored corner: BOX at 22 ends at 2200 + 400 = 2600 cm. The refresh rewrites it and
    // reports it as item 2, counting from one.
    list[1].Corners[2][0] += 7;  // stale
    // NONE is not in the code list, so the footprint cannot be rebuilt and the item is reported on
    // every refresh.
    list[2].CargoCode.set("NONE");
    const kv::BaleCorners good = list[0].Corners;
    const std::vector<std::string> found = kv::RefreshBaleFootprints(ship.State);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("item 2"), std::string::npos);
    EXPECT_EQ(found[1], "Bale cargo item 3: Can not found cargo code : NONEplease check cargo code information!");
    EXPECT_EQ(list[0].Corners, good);
    EXPECT_EQ(list[1].Corners[2][0], 2600);
    EXPECT_TRUE(kv::RefreshBaleFootprints(ship.State).size() == 1u);  // only the unknown code is left

    // Opening a condition says it once, in one message naming the file.
    list[0].Corners[0][1] = 0;
    ship.State.ConditionFileName = "STALE.LCF";
    ship.Sink.messages.clear();
    // PrepareCondition gathers the findings into a single message that opens with the file name,
    // puts each item on its own line and repairs the corner again.
    kv::EditCycle(ship.State).PrepareCondition();
    ASSERT_EQ(ship.Sink.messages.size(), 1u);
    EXPECT_EQ(ship.Sink.messages[0].rfind("STALE.LCF:\nBale cargo item 1 (BOX)", 0), 0u) << ship.Sink.messages[0];
    EXPECT_NE(ship.Sink.messages[0].find("\nBale cargo item 3: Can not found cargo code : NONE"), std::string::npos);
    EXPECT_EQ(list[0].Corners, good);
    // Repairing footprints while opening does not mark the condition modified.
    EXPECT_FALSE(ship.State.ConditionModified);
}

}  // namespace

namespace {

using kvtest::BaleShip;

TEST(BaleGrid, EditsAreCheckedOnACopy) {
    struct Case {
        const char* what;
        kv::BaleEdit edit;
        std::vector<MsgAnswer> answers;
        bool accepted;
        size_t questions;
        double posX, baseZ;
    };
    // Builds a BaleEdit with only the fields that the case's setter assigns.
    auto edit = [](auto set) {
        kv::BaleEdit e;
        set(e);
        return e;
    };
    // The item starts at x 31 in NO.1 HOLD on floor 1. To 28 it crosses NO.1 COMP's end and asks;
    // to 60 it lands in NO.2 HOLD on floor 1.5; on deck its base becomes 10. A refused edit leaves
    // PosX 31 and BaseZ 1.
    const Case cases[] = {
        {"a move within the compartment", edit([](kv::BaleEdit& e) { e.PosX = 32; }), {}, true, 0, 32, 1},
        {"across the compartment's end, answered No", edit([](kv::BaleEdit& e) { e.PosX = 28; }),
         {MsgAnswer::No}, false, 1, 31, 1},
        {"across it, answered Yes", edit([](kv::BaleEdit& e) { e.PosX = 28; }), {MsgAnswer::Yes}, true, 1, 28, 1},
        {"to the other hold", edit([](kv::BaleEdit& e) { e.PosX = 60; }), {}, true, 0, 60, 1.5},
        {"on deck", edit([](kv::BaleEdit& e) { e.Where = kv::BaleOnDeck; }), {}, true, 0, 31, 10},
        {"the weight only", edit([](kv::BaleEdit& e) { e.Weight = 12; }), {}, true, 0, 31, 1},
        {"a negative weight", edit([](kv::BaleEdit& e) { e.Weight = -1; }), {}, false, 0, 31, 1},
        {"an unknown code", edit([](kv::BaleEdit& e) { e.Code = "CRATE"; }), {}, false, 0, 31, 1},
        {"a longer code", edit([](kv::BaleEdit& e) { e.Code = "WIDE"; }), {}, true, 0, 31, 1},
    };
    for (const Case& c : cases) {
        BaleShip ship;
        ship.Add("BOX", kv::BaleInHold, 31, 0);
        kv::RecordingSink sink(MsgAnswer::No);
        sink.answers = c.answers;
        const kv::BaleEditOutcome r = kv::EditBaleItem(ship.State, 0, c.edit, &sink);
        EXPECT_EQ(r.Accepted, c.accepted) << c.what << ": " << r.Message;
        EXPECT_EQ(sink.questions.size(), c.questions) << c.what;
        const kv::balecargo_rec& b = ship.State.LoadData.BaleList[0];
        EXPECT_DOUBLE_EQ(b.PosX, c.posX) << c.what;
        EXPECT_DOUBLE_EQ(b.BaseZ, c.baseZ) << c.what;
        // Corners follow the stored PosX: 32 gives 3200.
        EXPECT_EQ(b.Corners[0][0], int(c.posX * 100)) << c.what;
        EXPECT_EQ(ship.State.ConditionModified, c.accepted) << c.what;
        if (c.accepted) {
            // An accepted edit reruns the cycle, so the bale summary equals this one item's
            // weight.
            EXPECT_DOUBLE_EQ(double(ship.State.CalcData.Summaries[1].Weight), double(b.Weight)) << c.what;
        }
    }
}

TEST(BaleGrid, ItemCarryingAnotherIsRefusedBeforeAnyQuestion) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);
    // The link is set before the second item exists; that item then takes index 1 and is raised to
    // 4, so item 0 carries it.
    ship.State.LoadData.BaleList[0].AboveIndex = 1;
    ship.Add("BOX", kv::BaleInHold, 31, 0).BaseZ = 4;
    kv::RecordingSink sink(MsgAnswer::Yes);
    kv::BaleEdit e;
    e.PosX = 28;  // would also fail the placement check
    const kv::BaleEditOutcome r = kv::EditBaleItem(ship.State, 0, e, &sink);
    EXPECT_FALSE(r.Accepted);
    EXPECT_TRUE(sink.questions.empty());
    // The refusal is reported as a message, not as a question.
    EXPECT_EQ(sink.messages, std::vector<std::string>{kv::CannotMoveBelow});
    EXPECT_DOUBLE_EQ(ship.State.LoadData.BaleList[0].PosX, 31);
}

TEST(BaleGrid, NewItemAtMidLengthStacksOnWhatIsThere) {
    BaleShip ship;  // LBP 100: a new item stands at x 50, in NO.2 HOLD (floor 1.5)
    kv::RecordingSink sink;
    ASSERT_TRUE(kv::AddBaleItem(ship.State, "BOX", 0, 20, kv::BaleInHold, &sink).Accepted);
    ASSERT_TRUE(kv::AddBaleItem(ship.State, "BOX", 1, 15, kv::BaleInHold, &sink).Accepted);
    const auto& list = ship.State.LoadData.BaleList;
    ASSERT_EQ(list.size(), 2u);
    // Both items stand at x 50 with one footprint: the first on the floor at 1.5, the second on it
    // at 1.5 + 3 = 4.5, with VCG 4.5 + 1.5 = 6.
    EXPECT_DOUBLE_EQ(list[0].BaseZ, 1.5);
    EXPECT_DOUBLE_EQ(list[1].BaseZ, 4.5);
    EXPECT_DOUBLE_EQ(double(list[1].VCG), 6);
    EXPECT_EQ(list[0].AboveIndex, 1);
    EXPECT_EQ(list[1].AboveIndex, -1);
    // The summary holds both items, 20 + 15 = 35.
    EXPECT_DOUBLE_EQ(double(ship.State.CalcData.Summaries[1].Weight), 35);
    EXPECT_TRUE(sink.questions.empty());
    // An unknown code adds nothing.
    EXPECT_FALSE(kv::AddBaleItem(ship.State, "NOPE", 0, 5, kv::BaleInHold, &sink).Accepted);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace
