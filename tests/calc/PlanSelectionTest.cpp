// The plan view's picks as data: press, rubber band and drag shift on the
// bale cargo tab and a tank tab, the same at every zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaleFixture.h"
#include "app/forms/PlanViewSelection.h"

namespace {

using kvtest::BaleShip;

kv::object_rec Tank(const char* name, int group, float order, kv::TPolygon2D outline) {
    kv::object_rec o;
    o.ObjName.set(name);
    o.ObjGroup = group;
    o.ObjOrder = order;
    o.ObjClosed = 1;
    o.Outline = std::move(outline);
    return o;
}

TEST(PlanSelection, PressOnTheBaleTab) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);  // 0: 31..35, base 1
    ship.Add("BOX", kv::BaleInHold, 33, 0);  // 1: 33..37
    ship.State.LoadData.BaleList[1].BaseZ = 4;
    ship.Add("BOX", kv::BaleOnDeck, 31, 0);  // 2: on deck, over 0
    ship.Add("BOX", kv::BaleInHold, 22, 5);  // 3
    const kv::PlanPickContext hold{0, kv::BaleInHold};
    struct Case {
        const char* what;
        std::vector<int> before;
        kv::CmPoint at;
        bool kept;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"the higher of two stacked items", {}, {3400, 0}, false, {1}},
        {"only the lower item there", {}, {3200, 0}, false, {0}},
        {"on the footprint's edge", {}, {3100, 100}, false, {0}},
        {"inside the selection: kept", {3, 0}, {3400, 0}, true, {3, 0}},
        {"outside: replaced", {3, 1}, {3200, 0}, false, {0}},
        {"on open deck: cleared", {0, 1}, {5000, 0}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> sel = c.before;
        EXPECT_EQ(kv::PressPlanSelection(ship.State, hold, c.at, sel), c.kept) << c.what;
        EXPECT_EQ(sel, c.after) << c.what;
    }
    // The deck level picks the deck item at the same point.
    std::vector<int> sel;
    kv::PressPlanSelection(ship.State, {0, kv::BaleOnDeck}, {3200, 0}, sel);
    EXPECT_EQ(sel, std::vector<int>{2});
}

TEST(PlanSelection, BandAddsWhatSharesArea) {
    BaleShip ship;
    ship.Add("BOX", kv::BaleInHold, 31, 0);  // 0: x 31..35, y -1..1
    ship.Add("BOX", kv::BaleInHold, 40, 0);  // 1: x 40..44
    ship.Add("BOX", kv::BaleOnDeck, 31, 0);  // 2: another level
    std::vector<int> sel = {1};
    // Between the items: item 0 only touches the band at x 35; item 1 stays selected.
    kv::BandPlanSelection(ship.State, {0, kv::BaleInHold}, {3500, 500}, {3900, -500}, sel);
    EXPECT_EQ(sel, std::vector<int>{1});
    kv::BandPlanSelection(ship.State, {0, kv::BaleInHold}, {3600, -500}, {3499, 50}, sel);
    EXPECT_EQ(sel, (std::vector<int>{1, 0}));

    // Tank tab: outlines of the tab's group that meet the band.
    ship.State.ShipInfo.PlanObjects = {
        Tank("NO.1 WBT", 2, 5, {{10, 0}, {20, 0}, {20, 8}, {10, 8}}),
        Tank("NO.2 WBT", 2, 5, {{30, 0}, {40, 0}, {40, 8}, {30, 8}}),
        Tank("NO.1 FOT", 3, 5, {{10, -8}, {20, -8}, {20, 0}, {10, 0}}),
    };
    std::vector<int> tanks;
    kv::BandPlanSelection(ship.State, {2, 0}, {1500, -300}, {1600, 300}, tanks);  // inside NO.1 WBT
    EXPECT_EQ(tanks, std::vector<int>{0});
    kv::BandPlanSelection(ship.State, {2, 0}, {500, -1000}, {4500, 1000}, tanks);  // round both
    EXPECT_EQ(tanks, (std::vector<int>{0, 1}));
    std::vector<int> between;
    kv::BandPlanSelection(ship.State, {2, 0}, {2000, 100}, {3000, 200}, between);  // touching both
    EXPECT_TRUE(between.empty());
}

TEST(PlanSelection, TankTabPicksTheTopOutlineAtAnyZoom) {
    BaleShip ship;
    ship.State.ShipInfo.PlanObjects = {
        Tank("NO.3 WBT (P)", 2, 1, {{40, 0}, {60, 0}, {60, 8}, {40, 8}}),
        Tank("NO.3 WING (P)", 2, 4, {{50, 4}, {60, 4}, {60, 8}, {50, 8}}),
        Tank("NO.3 FOT (P)", 3, 9, {{40, 0}, {60, 0}, {60, 8}, {40, 8}}),
    };
    const kv::PlanPickContext ballast{2, 0};
    struct Case {
        kv::TPoint2D at;  // m
        std::vector<int> picked;
    };
    // The same ship points picked through the plan view at two sizes.
    for (auto [w, h] : {std::pair{800, 300}, std::pair{2400, 900}}) {
        const kv::ViewMapping m = kv::MapShipView(kv::ShipView::Plan, ship.State.ShipInfo, w, h);
        for (Case c : {Case{{55, 6}, {1}}, Case{{45, 6}, {0}}, Case{{55, -2}, {}}}) {
            const kv::PixelPoint px = m.ToPixel(kv::PlanCm(c.at.X, c.at.Y));
            std::vector<int> sel;
            kv::PressPlanSelection(ship.State, ballast, m.ToShip(px), sel);
            EXPECT_EQ(sel, c.picked) << w << " at " << c.at.X << "," << c.at.Y;
        }
    }
    std::vector<int> sel = {1, 0};
    const kv::PlanSelectionTexts t = kv::DescribePlanSelection(ship.State, sel);
    EXPECT_EQ(t.Count, "2");
    EXPECT_EQ(t.Names, "NO.3 WING (P),NO.3 WBT (P)");
    EXPECT_EQ(t.Caption, "Tank Informations [NO.3 WING (P)...]");
    EXPECT_EQ(kv::DescribePlanSelection(ship.State, {0}).Caption, "Tank Informations [NO.3 WBT (P)]");
    const kv::PlanSelectionTexts none = kv::DescribePlanSelection(ship.State, {});
    EXPECT_EQ(none.Count, "0");
    EXPECT_EQ(none.Names, "");
    EXPECT_EQ(none.Caption, "");
}

TEST(PlanSelection, DragShiftInWholeCentimetres) {
    BaleShip ship;
    const kv::ViewMapping m = kv::MapShipView(kv::ShipView::Plan, ship.State.ShipInfo, 800, 300);
    // Each end is mapped to whole centimetres before the subtraction.
    const kv::PixelPoint a{100, 150}, b{110, 140};
    const kv::CmPoint d = kv::DragShift(m, a, b);
    EXPECT_EQ(d.X, m.ToShip(b).X - m.ToShip(a).X);
    EXPECT_EQ(d.Y, m.ToShip(b).Y - m.ToShip(a).Y);
    EXPECT_GT(d.X, 0);
    EXPECT_LT(d.Y, 0);
    EXPECT_EQ(kv::DragShift(m, a, a), (kv::CmPoint{0, 0}));
}

}  // namespace
