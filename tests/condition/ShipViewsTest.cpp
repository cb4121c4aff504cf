// The mappings of the ship drawings and the bay view: scale and origin, the
// turn by trim and heel about the waterline, drawing order, tank fill, the
// zoom box, colours by weight and the bay strip's boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "app/forms/BayViewLayout.h"
#include "app/forms/ShipViewMapping.h"
#include "model/ViewData.h"
#include "numerics/PolygonTests.h"

namespace {

kv::shipinfo_rec Ship() {
    kv::shipinfo_rec s;
    s.AftEndX = -5;
    s.ForeEndX = 95;
    s.LOA = 100;
    s.LBP = 90;
    s.Breadth = 20;
    s.Depth = 10;
    return s;
}

TEST(ShipViews, ScaleAndOriginPerView) {
    struct Case {
        kv::ShipView view;
        double scale, ox, oy;
    };
    const Case cases[] = {
        {kv::ShipView::Profile, 10000.0 / 720, 80, 300},  // length over W - 2 x 40
        {kv::ShipView::Section, 2000.0 / 256, 400, 300},  // 2 Depth over H - 2 x 72
        {kv::ShipView::Plan, 10000.0 / 720, 80, 200},
    };
    for (const Case& c : cases) {
        const kv::ViewMapping m = kv::MapShipView(c.view, Ship(), 800, 400);
        EXPECT_TRUE(m.Valid);
        EXPECT_DOUBLE_EQ(m.Scale, c.scale);
        EXPECT_EQ(m.OX, c.ox);
        EXPECT_EQ(m.OY, c.oy);
    }
    // A pixel and the ship point under it map onto each other.
    const kv::ViewMapping plan = kv::MapShipView(kv::ShipView::Plan, Ship(), 800, 400);
    EXPECT_EQ(plan.ToPixel({-600, 0}), (kv::PixelPoint{36, 200}));  // -43.2 pixels from the origin
    EXPECT_EQ(plan.ToShip({36, 200}), (kv::CmPoint{-611, 0}));
    EXPECT_EQ(plan.ToShip({80, 201}), (kv::CmPoint{0, 13}));
}

TEST(ShipViews, DegenerateDrawingsAndShipsDoNotDivideByZero) {
    kv::shipinfo_rec flat = Ship();
    flat.Breadth = 0;
    flat.Depth = 0;
    kv::shipinfo_rec noLength = Ship();
    noLength.LOA = 0;
    struct Case {
        const char* what;
        kv::ShipView view;
        kv::shipinfo_rec ship;
        int w, h;
        bool valid;
    };
    const Case cases[] = {
        {"no width", kv::ShipView::Profile, Ship(), 0, 400, false},
        {"no height", kv::ShipView::Plan, Ship(), 800, 0, false},
        {"negative size", kv::ShipView::Section, Ship(), -5, -5, false},
        {"section of a ship without breadth or depth", kv::ShipView::Section, flat, 800, 400, false},
        {"plan of a ship without breadth", kv::ShipView::Plan, flat, 800, 400, true},
        {"one pixel", kv::ShipView::Section, Ship(), 1, 1, true},
        {"LOA 0", kv::ShipView::Profile, noLength, 800, 400, true},
    };
    for (const Case& c : cases) {
        const kv::ViewMapping m = kv::MapShipView(c.view, c.ship, c.w, c.h);
        EXPECT_EQ(m.Valid, c.valid) << c.what;
        EXPECT_TRUE(std::isfinite(m.Scale) && m.Scale > 0) << c.what;
        EXPECT_TRUE(std::isfinite(m.OX) && std::isfinite(m.OY)) << c.what;
    }
    EXPECT_EQ(kv::MapShipView(kv::ShipView::Profile, noLength, 800, 400).OX, 40);
}

TEST(ShipViews, ProfileAndSectionTurnAboutTheWaterline) {
    kv::ViewAttitude a;
    a.LBP = 100;
    a.LCF = 48;
    a.DraftAtLCF = 6;
    // The centre of flotation stays put under any trim and heel.
    for (double trim : {0.0, 1.0, -2.5}) {
        a.Trim = trim;
        a.Heel = trim * 4;
        EXPECT_EQ(kv::ProfileCm(a, 48, 6), (kv::CmPoint{4800, 0})) << trim;
        EXPECT_EQ(kv::SectionCm(a, 0, 6), (kv::CmPoint{0, 0})) << trim;
    }
    // Trimmed 1 m by the head, a waterline point 10 m forward of it is drawn
    // lower; with no trim it lies on the waterline.
    a.Trim = 1;
    EXPECT_EQ(kv::ProfileCm(a, 58, 6), (kv::CmPoint{5799, 9}));
    a.Trim = 0;
    EXPECT_EQ(kv::ProfileCm(a, 58, 6), (kv::CmPoint{5800, 0}));
    EXPECT_EQ(kv::ProfileCm(a, 58, 9), (kv::CmPoint{5800, -300}));  // 3 m above: drawn up
    // Heeled 10 degrees to starboard, the starboard side (drawn left) goes down.
    a.Heel = 10;
    EXPECT_EQ(kv::SectionCm(a, 5, 6), (kv::CmPoint{-492, 86}));
    EXPECT_EQ(kv::SectionCm(a, -5, 6), (kv::CmPoint{492, -86}));
    // An unknown LBP leaves the profile unturned.
    a.LBP = 0;
    a.Trim = 3;
    EXPECT_EQ(kv::ProfileCm(a, 58, 6), (kv::CmPoint{5800, 0}));
    // The plan takes the points as they are, truncated toward zero.
    EXPECT_EQ(kv::PlanCm(12.345, -1.005), (kv::CmPoint{1234, -100}));

    // The waterline (cy = 0) is drawn on the row trunc(3 H / 4) of both drawings.
    for (int h : {400, 401, 3, 1}) {
        EXPECT_EQ(kv::WaterlineRow(h), int(3 * h / 4)) << h;
        for (kv::ShipView v : {kv::ShipView::Profile, kv::ShipView::Section})
            EXPECT_EQ(kv::MapShipView(v, Ship(), 640, h).ToPixel({1234, 0}).Y, kv::WaterlineRow(h)) << h;
    }
    EXPECT_EQ(kv::WaterlineRow(0), 0);
}

TEST(ShipViews, OutlinesInAscendingOrderAndTankFill) {
    std::vector<kv::object_rec> objects(5);
    const float orders[] = {3, 1, 3, 0, 2};
    for (size_t i = 0; i < objects.size(); ++i) objects[i].ObjOrder = orders[i];
    EXPECT_EQ(kv::DrawingOrder(objects), (std::vector<size_t>{3, 1, 4, 0, 2}));

    struct Fill {
        double percent, fraction;
    };
    for (Fill f : {Fill{-5, 0}, Fill{0, 0}, Fill{50, 0.5}, Fill{100, 1}, Fill{130, 1},
                   Fill{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_DOUBLE_EQ(kv::TankFillFraction(f.percent), f.fraction) << f.percent;

    // A tank filled to 50 % fills half its outline's area, from aft.
    const kv::TPolygon2D wedge = {{0, 0}, {10, 0}, {0, 10}};
    for (double fraction : {0.5, 0.25, 0.9}) {
        const kv::TPolygon2D part = kv::FilledShare(wedge, fraction);
        EXPECT_NEAR(kv::PolygonArea(part), 50 * fraction, 1e-9) << fraction;
        double aftmost = 1e9;
        for (const kv::TPoint2D& p : part) aftmost = std::min(aftmost, p.X);
        EXPECT_DOUBLE_EQ(aftmost, 0) << fraction;
    }
    EXPECT_TRUE(kv::FilledShare(wedge, 0).empty());
    EXPECT_EQ(kv::FilledShare(wedge, 1).size(), 3u);
    EXPECT_TRUE(kv::FilledShare({{0, 0}, {1, 1}}, 0.5).empty());
}

TEST(BayView, ZoomBox) {
    struct Case {
        const char* text;
        double current;
        double zoom;
        const char* shown;
        bool accepted;
    };
    const Case cases[] = {
        {" 150%", 1.0, 1.5, "150%", true},   {"1 0 0 %", 2.0, 1.0, "100%", true},
        {"2000", 1.0, 20.0, "2000%", true},  {"1", 1.0, 0.01, "1%", true},
        {"2001", 0.5, 0.5, "50%", false},    {"0", 0.75, 0.75, "75%", false},
        {"abc", 1.25, 1.25, "125%", false},  {"", 1.25, 1.25, "125%", false},
        {"12.5%", 1.0, 1.0, "100%", false},  {"-5", 1.0, 1.0, "100%", false},
        {"99999999999999999999", 1.0, 1.0, "100%", false},
        {"x", 0.0, 1.0, "100%", false},  // a zoom of 0 is no zoom
    };
    for (const Case& c : cases) {
        const kv::ZoomEdit e = kv::ParseZoomText(c.text, c.current);
        EXPECT_EQ(e.Accepted, c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(e.Zoom, c.zoom) << c.text;
        EXPECT_EQ(e.Text, c.shown) << c.text;
        EXPECT_EQ(e.Caret, int(e.Text.size()) - 1) << c.text;
    }
    ASSERT_EQ(kv::ZoomItems().size(), 9u);
    for (const std::string& item : kv::ZoomItems()) {
        const kv::ZoomEdit e = kv::ParseZoomText(item, 1.0);
        EXPECT_TRUE(e.Accepted) << item;
        EXPECT_TRUE(e.Zoom >= 0.25 && e.Zoom <= 6) << item;
    }
}

TEST(BayView, WeightColour) {
    struct Case {
        double tonnes;
        int grey;
        bool whiteText;
    };
    const Case cases[] = {
        {0, 255, false},    {-3, 255, false},  {30, 103, true}, {25, 128, false}, {25.1, 127, true},
        {50, 2, true},      {50.4, 0, true},   {51, 0, true},   {1e9, 0, true},
        {std::numeric_limits<double>::quiet_NaN(), 255, false},
    };
    for (const Case& c : cases) {
        const kv::SlotColours col = kv::WeightColour(c.tonnes);
        EXPECT_EQ(kv::RgbOf(col.Fill), (kv::RgbColor{uint8_t(c.grey), uint8_t(c.grey), uint8_t(c.grey)})) << c.tonnes;
        EXPECT_EQ(col.Text, c.whiteText ? 0xFFFFFF : 0) << c.tonnes;
    }
    EXPECT_EQ(kv::BgrOf(1, 2, 3), 0x030201);
    EXPECT_EQ(kv::RgbOf(0x030201), (kv::RgbColor{1, 2, 3}));
}

TEST(BayView, PictureMappingZoomAndScroll) {
    const kv::BayPicture p = kv::MapBayPicture(480, 240, 20, 10);
    ASSERT_TRUE(p.Valid);
    struct Case {
        double y, z, px, py;
    };
    // Columns 240 (y 0) to 460 (y 10), rows 220 (z 0) upward by 220.
    for (Case c : {Case{0, 0, 240, 220}, Case{10, 0, 460, 220}, Case{-10, 10, 20, 0}, Case{5, 5, 350, 110}}) {
        const kv::TPoint2D at = p.ToPicture(c.y, c.z);
        EXPECT_DOUBLE_EQ(at.X, c.px) << c.y << "," << c.z;
        EXPECT_DOUBLE_EQ(at.Y, c.py) << c.y << "," << c.z;
        const kv::TPoint2D back = p.ToBay(at);
        EXPECT_NEAR(back.X, c.y, 1e-12);
        EXPECT_NEAR(back.Y, c.z, 1e-12);
    }
    for (auto [w, h, b, d] : {std::tuple{480, 240, 0.0, 10.0}, std::tuple{0, 240, 20.0, 10.0},
                              std::tuple{480, 0, 20.0, 10.0}, std::tuple{480, 240, 20.0, 0.0}}) {
        const kv::BayPicture bad = kv::MapBayPicture(w, h, b, d);
        EXPECT_FALSE(bad.Valid);
        const kv::TPoint2D y = bad.ToBay({100, 100});
        EXPECT_TRUE(std::isfinite(y.X) && std::isfinite(y.Y));
    }

    // The picture point at the scroll centre lies in the middle of the view.
    const kv::TPoint2D centre{300, 100};
    const kv::TPoint2D mid = kv::PictureToScreen(centre, 2, centre, 200, 100);
    EXPECT_DOUBLE_EQ(mid.X, 100);
    EXPECT_DOUBLE_EQ(mid.Y, 50);
    const kv::TPoint2D s = kv::PictureToScreen({310, 95}, 2, centre, 200, 100);
    EXPECT_DOUBLE_EQ(s.X, 120);
    EXPECT_DOUBLE_EQ(s.Y, 40);
    const kv::TPoint2D back = kv::ScreenToPicture(s, 2, centre, 200, 100);
    EXPECT_DOUBLE_EQ(back.X, 310);
    EXPECT_DOUBLE_EQ(back.Y, 95);
    const kv::TPoint2D zero = kv::ScreenToPicture(s, 0, centre, 200, 100);  // zoom 0 counts as 1
    EXPECT_DOUBLE_EQ(zero.X, 320);
}

kv::baycell_rec Bay(int kind, double x) {
    kv::baycell_rec b;
    b.bay_kind = kind;
    b.sections[kv::InHold].cells = {{kv::cell_rec{}}};
    b.sections[kv::InHold].cells[0][0].state = 1;
    b.sections[kv::InHold].cells[0][0].x = x;
    return b;
}

TEST(BayView, StripCellsByBayKind) {
    kv::continfo_rec geo;
    // 01 (20 ft), 02 (40 ft over 01 and 03), 03, then 16 m to 05 (40 ft, two
    // cells) and 10 m to 07.
    geo.bays = {Bay(0, 100), Bay(4, 103), Bay(0, 106), Bay(3, 90), Bay(1, 80)};
    geo.bay_count = 5;
    const kv::StripLayout s = kv::LayoutBayStrip(geo);
    EXPECT_EQ(s.CellCount, 8);
    struct Box {
        int bay, first, cells;
    };
    const Box expected[] = {{0, 0, 1}, {1, 0, 2}, {2, 1, 1}, {-1, 3, 2}, {3, 5, 2}, {4, 7, 1}};
    ASSERT_EQ(s.Boxes.size(), std::size(expected));
    for (size_t i = 0; i < s.Boxes.size(); ++i) {
        EXPECT_EQ(s.Boxes[i].Bay, expected[i].bay) << i;
        EXPECT_EQ(s.Boxes[i].FirstCell, expected[i].first) << i;
        EXPECT_EQ(s.Boxes[i].Cells, expected[i].cells) << i;
    }
    // 100 pixels a cell, from the right; the 40-ft box over 01 and 03 in the
    // upper half, theirs in the lower.
    struct Click {
        double x, y;
        int bay;
    };
    for (Click c : {Click{750, 10, 1}, Click{750, 30, 0}, Click{650, 30, 2}, Click{650, 10, 1}, Click{550, 20, -1},
                    Click{450, 20, -1}, Click{250, 20, 3}, Click{50, 20, 4}, Click{850, 20, -1}})
        EXPECT_EQ(s.BayAt(c.x, c.y, 800, 40), c.bay) << c.x << "," << c.y;

    // No gap wide enough: the counter box ends the strip.
    geo.bays = {Bay(0, 10), Bay(0, 13), Bay(3, 19)};
    geo.bay_count = 3;
    const kv::StripLayout t = kv::LayoutBayStrip(geo);
    EXPECT_EQ(t.CellCount, 6);
    EXPECT_EQ(t.Boxes.back().Bay, -1);
    EXPECT_EQ(t.Boxes.back().FirstCell, 4);
    // A gap between 12.192 and 13.716 m gives an empty cell only.
    geo.bays = {Bay(0, 10), Bay(0, 23)};
    geo.bay_count = 2;
    const kv::StripLayout u = kv::LayoutBayStrip(geo);
    EXPECT_EQ(u.Boxes[1].FirstCell, 2);
    EXPECT_EQ(u.CellCount, 5);
    // No bays: only the counter box; nothing to click, no division by zero.
    const kv::StripLayout none = kv::LayoutBayStrip(kv::continfo_rec{});
    EXPECT_EQ(none.CellCount, 2);
    EXPECT_EQ(none.BayAt(10, 10, 0, 0), -1);

    kv::contsummary_rec counts;
    counts.Total[kv::Class40][kv::OnDeck][kv::CatAll].count = 3;
    counts.Total[kv::ClassOther][kv::OnDeck][kv::CatAll].count = 1;
    counts.Total[kv::Class40][kv::InHold][kv::CatAll].count = 10;
    counts.Total[kv::Class20][kv::OnDeck][kv::CatAll].count = 7;
    counts.Total[kv::Class20][kv::InHold][kv::CatAll].count = 12;
    EXPECT_EQ(kv::StripCounterTexts(counts), (std::array<std::string, 2>{"    4/   10", "    7/   12"}));
}

}  // namespace
