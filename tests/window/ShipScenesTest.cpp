// The ship drawings and the bay view as scenes on the sample ship: what each
// drawing writes and fills, the bay's slot list against the stowage geometry,
// and the bay view's selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/window/BaySlots.h"
#include "base/Messages.h"
#include "app/window/ShipScenes.h"
#include "calc/BalePlacement.h"
#include "containers/IsoCodes.h"
#include "containers/SampleFixture.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"
#include "numerics/PolygonTests.h"

namespace {

using kvtest::OpenSampleCondition;

bool HasText(const kv::ViewScene& sc, const std::string& text) {
    const auto t = sc.Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

std::string FirstText(const kv::ViewScene& sc) {
    const auto t = sc.Texts();
    return t.empty() ? std::string() : t.front();
}

// ---- profile and section texts -------------------------------------------------

TEST(ShipScenes, TrimAndHeelWordsFollowTheirSign) {
    kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    const std::string m = " " + s.Units.UnitNames[kv::UnitLength];
    const std::string deg = " " + s.Units.UnitNames[kv::UnitAngle];
    // With the stored signs of the sample ship: the displayed value keeps the
    // sign convention of the left panel.
    struct Case {
        double value;
        const char* trimWord;
        const char* heelWord;
    };
    for (const Case& c : {Case{0, "", ""}, Case{-1.25, " by Stern", " PORT side"}, Case{0.5, " by Head", " STBD side"}}) {
        s.CalcData.Trim = c.value;
        s.CalcData.Heel = c.value;
        const kv::ViewScene profile = kv::ProfileScene(s, {}, 900, 400);
        const kv::ViewScene section = kv::SectionScene(s, {}, 400, 400);
        const double shownTrim = double(kv::ToDisplayTrim(s.ShipInfo, c.value));
        const double shownHeel = double(kv::ToDisplayHeel(s.ShipInfo, c.value));
        EXPECT_TRUE(HasText(profile, kv::FormatC("Trim : %8.3f", shownTrim) + m + c.trimWord)) << c.value;
        EXPECT_EQ(FirstText(section), kv::FormatC("Heel angle : %8.3f", shownHeel) + deg + c.heelWord) << c.value;
    }
}

TEST(ShipScenes, DraftReadingsAtTheMarksAndAtBothSides) {
    kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    s.CalcData.MarkDraftAft = 5.25;
    s.CalcData.MarkDraftMid = 4.5;
    s.CalcData.MarkDraftFwd = 3.75;
    s.CalcData.Heel = 2;
    const std::string m = " " + s.Units.UnitNames[kv::UnitLength];
    const kv::ViewScene profile = kv::ProfileScene(s, {}, 900, 400);
    EXPECT_TRUE(HasText(profile, "After Draft(at Mark) :    5.250" + m));
    EXPECT_TRUE(HasText(profile, "Mid Draft(at Mark) :    4.500" + m));
    EXPECT_TRUE(HasText(profile, "Fore Draft(at Mark) :    3.750" + m));
    // Port and starboard differ by tan(heel) x Breadth.
    const double half = std::tan(2 * 3.14159265358979323846 / 180) * double(s.ShipInfo.Breadth) / 2;
    const kv::ViewScene section = kv::SectionScene(s, {}, 400, 400);
    EXPECT_TRUE(HasText(section, kv::FormatC("PORT : %8.3f", 4.5 - half) + m));
    EXPECT_TRUE(HasText(section, kv::FormatC("STBD : %8.3f", 4.5 + half) + m));
}

// The height over a hold rises to the top of an on-deck bale item standing
// over it, and an item in the hold does not raise it.
TEST(ShipScenes, HoldHeightCountsWhatStandsOnDeck) {
    kv::KvState s = OpenSampleCondition("HEAVY LIFT");
    const auto& holds = s.TankGroup.Groups[1].Tanks;
    ASSERT_FALSE(holds.empty());
    auto heights = [&s]() {
        std::vector<std::string> out;
        for (const std::string& t : kv::ProfileScene(s, {}, 900, 400).Texts())
            if (t.find("Draft") == std::string::npos && t.find("Trim") == std::string::npos &&
                t.find("Invisible") == std::string::npos && t.find("Propeller") == std::string::npos &&
                t.find('[') == std::string::npos)
                out.push_back(t);
        return out;
    };
    const auto withCargo = heights();
    ASSERT_EQ(withCargo.size(), holds.size());
    s.LoadData.BaleList.erase(std::remove_if(s.LoadData.BaleList.begin(), s.LoadData.BaleList.end(),
                                             [](const kv::balecargo_rec& b) { return b.Where != kv::BaleInHold; }),
                              s.LoadData.BaleList.end());
    const auto holdOnly = heights();
    ASSERT_EQ(holdOnly.size(), holds.size());
    int raised = 0;
    for (size_t h = 0; h < holds.size(); ++h) {
        const double water = double(s.CalcData.DraftAP + s.CalcData.Trim * (holds[h].AftEnd + holds[h].ForeEnd) / 2 /
                                                             s.ShipInfo.LBP);
        EXPECT_EQ(holdOnly[h], kv::FormatFloat("0.000", double(holds[h].TopZ) - water) +
                                   s.Units.UnitNames[kv::UnitLength]);
        raised += withCargo[h] != holdOnly[h];
    }
    EXPECT_EQ(raised, 2) << "the yacht and the module stand over two holds";
}

// ---- plan -------------------------------------------------------------------

TEST(ShipScenes, PlanSummaryOfTheActiveGroup) {
    kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    kv::tanksummary_rec& sum = s.CalcData.Summaries[3];  // group 2, ballast
    sum.Weight = 1234.5;
    sum.VCG = 2.25;
    kv::ShipViewInputs in;
    in.Tag = 2;
    const auto t = kv::PlanScene(s, in, 900, 300).Texts();
    const std::string m = s.Units.UnitNames[kv::UnitLength];
    ASSERT_GE(t.size(), 5u);
    const std::vector<std::string> last(t.end() - 5, t.end());
    EXPECT_EQ(last[0], "Ballast Tanks Summary");
    EXPECT_EQ(last[1], " Total Weight :   1234.500 " + s.Units.UnitNames[kv::UnitWeight]);
    EXPECT_EQ(last[4], "          VCG :      2.250 " + m);
}

// A tank at 50 % fills half of its outline's area in its group colour; an
// empty one nothing.
TEST(ShipScenes, TankFillFollowsPercent) {
    kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    const int group = 2;
    const auto& objects = s.ShipInfo.PlanObjects;
    int obj = -1, tank = -1;
    for (size_t i = 0; i < objects.size() && obj < 0; ++i)
        if (objects[i].ObjGroup == group && objects[i].ObjClosed && kv::PlanOutlineTank(s, group, objects[i]) >= 0) {
            obj = int(i);
            tank = kv::PlanOutlineTank(s, group, objects[i]);
        }
    ASSERT_GE(obj, 0) << "a ballast tank outline";
    auto& items = s.CalcData.Summaries[size_t(group) + 1].Items;
    for (auto& r : items) r.Percent = 0;
    kv::ShipViewInputs in;
    in.Tag = group;
    const int32_t colour = kv::TankFillColour(s, group, tank);
    auto filledArea = [&]() {
        double area = 0;
        for (const kv::SceneItem& it : kv::PlanScene(s, in, 1200, 400).Items)
            if (it.Kind == kv::SceneKind::Polygon && it.Fill == colour && it.Pen == kv::NoColor)
                area += kv::PolygonArea(it.Points);
        return area;
    };
    EXPECT_EQ(filledArea(), 0);
    items[size_t(tank)].Percent = 100;
    const double full = filledArea();
    ASSERT_GT(full, 0);
    items[size_t(tank)].Percent = 50;
    EXPECT_NEAR(filledArea() / full, 0.5, 0.02);
}

// Drawing reads the condition only: an item whose cargo code is missing is
// left out of the picture (it was reported when the condition was opened),
// the others are still drawn, nothing is asked and nothing written back.
TEST(ShipScenes, PaintingHasNoSideEffects) {
    kv::KvState s = OpenSampleCondition("HEAVY LIFT");
    kv::RecordingSink sink;
    s.SetMessages(&sink);
    ASSERT_GE(s.LoadData.BaleList.size(), 2u);
    s.LoadData.BaleList[0].CargoCode.set("NOSUCH");
    s.LoadData.BaleList[1].Corners[0][0] += 500;  // a stale footprint stays stale
    const auto before = s.LoadData.BaleList;
    kv::ShipViewInputs in;
    in.DisplayLevel = kv::BaleInHold;
    const kv::ViewScene plan = kv::PlanScene(s, in, 1200, 400);
    kv::ProfileScene(s, in, 900, 400);
    kv::SectionScene(s, in, 400, 400);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(sink.questions.empty());
    EXPECT_FALSE(s.ConditionModified);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(s.LoadData.BaleList[i].Corners, before[i].Corners);
    // Every other item is still written with its code.
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_TRUE(HasText(plan, before[i].CargoCode.str())) << before[i].CargoCode.str();
}

// While the selection is dragged, each selected item's footprint is drawn
// dotted where the drag would put it: its corners shifted by the drag's
// offset, mapped like every other plan point; nothing while not dragging.
TEST(ShipScenes, DraggedSelectionShowsWhereItWouldGo) {
    const kv::KvState s = OpenSampleCondition("HEAVY LIFT");
    ASSERT_GE(s.LoadData.BaleList.size(), 2u);
    kv::ShipViewInputs in;
    in.DisplayLevel = s.LoadData.BaleList[1].Where;
    in.Selected = {1};
    auto dotted = [](const kv::ViewScene& sc) {
        std::vector<const kv::SceneItem*> out;
        for (const kv::SceneItem& it : sc.Items)
            if (it.Kind == kv::SceneKind::Polyline && it.Dotted) out.push_back(&it);
        return out;
    };
    const int w = 1200, h = 400;
    const size_t still = dotted(kv::PlanScene(s, in, w, h)).size();
    in.Dragging = true;
    in.DragOffset = {250, -100};
    const kv::ViewScene dragged = kv::PlanScene(s, in, w, h);
    const auto lines = dotted(dragged);
    ASSERT_EQ(lines.size(), still + 1);
    const kv::SceneItem& ghost = *lines.back();
    const kv::balecargo_rec& b = s.LoadData.BaleList[1];
    const kv::ViewMapping m = kv::MapShipView(kv::ShipView::Plan, s.ShipInfo, w, h);
    ASSERT_EQ(ghost.Points.size(), 5u);  // closed
    for (size_t k = 0; k < 4; ++k) {
        const kv::PixelPoint p = m.ToPixel({int64_t(b.Corners[k][0]) + 250, int64_t(b.Corners[k][1]) - 100});
        EXPECT_EQ(ghost.Points[k].X, double(p.X)) << k;
        EXPECT_EQ(ghost.Points[k].Y, double(p.Y)) << k;
    }
    in.DragOffset = {};
    EXPECT_EQ(dotted(kv::PlanScene(s, in, w, h)).size(), still) << "a drag that has not moved draws nothing";
}

// ---- bay view -------------------------------------------------------------------

// Every slot of the stowage geometry is drawn once per bay, stacked without
// gaps from the fixed stack bases, each occupied one with the container of
// its position at the height of its ISO code; no container is left out.
TEST(BaySlots, SlotsFollowTheStowageGeometry) {
    const kv::KvState s = OpenSampleCondition("FULL CONTAINERS");
    const auto& bays = s.ContInfo.bays;
    ASSERT_FALSE(bays.empty());
    size_t shown = 0;
    for (size_t b = 0; b < bays.size(); ++b) {
        const kv::BaySlotList list = kv::BuildBaySlots(s, int(b));
        size_t cells = 0;
        for (const auto& sec : bays[b].sections)
            for (const auto& row : sec.cells)
                for (const kv::cell_rec& c : row) cells += c.state != 0;
        ASSERT_EQ(list.Slots.size(), cells) << "bay " << b;
        std::map<std::pair<int, int>, double> stackTop;
        for (const kv::BaySlot& slot : list.Slots) {
            const auto key = std::make_pair(slot.Section, slot.Row);
            const double base = slot.Section == kv::OnDeck ? kv::DeckStackBase : kv::HoldStackBase;
            const double expectBottom = stackTop.count(key) ? stackTop[key] : base;
            EXPECT_NEAR(slot.Bottom(), expectBottom, 1e-9) << slot.SlotPos;
            stackTop[key] = slot.Top();
            EXPECT_NEAR(slot.Right() - slot.Left(), 2 * kv::SlotHalfWidth, 1e-9);
            if (!slot.Occupied()) {
                EXPECT_NEAR(slot.Top() - slot.Bottom(), kv::EmptySlotHeight, 1e-9);
                continue;
            }
            ++shown;
            const kv::container_rec& c = s.LoadData.BayLists[size_t(slot.ContBay)][size_t(slot.ContIndex)];
            EXPECT_EQ(c.position.str(), slot.SlotPos);
            EXPECT_EQ(slot.ContBay, int(b));
            EXPECT_NEAR(slot.Top() - slot.Bottom(), kv::IsoHeightMM(c.iso_code.str()) / 1000.0, 1e-9) << slot.SlotPos;
            EXPECT_EQ(slot.WeightText, kv::FormatFloat("0.0", c.weight));
        }
    }
    EXPECT_EQ(shown, kvtest::ContainerCount(s));
}

// The stack weight is red exactly when it exceeds the row's limit.
TEST(BaySlots, StackWeightRedOnlyAboveTheRowLimit) {
    kv::KvState s = OpenSampleCondition("FULL CONTAINERS");
    int bay = -1;
    kv::BaySlot loaded;
    for (size_t b = 0; b < s.ContInfo.bays.size() && bay < 0; ++b)
        for (const kv::BaySlot& slot : kv::BuildBaySlots(s, int(b)).Slots)
            if (slot.Occupied()) {
                bay = int(b);
                loaded = slot;
                break;
            }
    ASSERT_GE(bay, 0);
    double weight = 0;
    const kv::BaySlotList list = kv::BuildBaySlots(s, bay);
    for (const kv::BaySlot& slot : list.Slots)
        if (slot.Occupied() && slot.Section == loaded.Section && slot.Row == loaded.Row)
            weight += s.LoadData.BayLists[size_t(bay)][size_t(slot.ContIndex)].weight;
    const std::string text = kv::FormatFloat("0.0", weight);
    auto labelRed = [&](float limit) {
        s.ContInfo.bays[size_t(bay)].sections[size_t(loaded.Section)].row_max_weight[size_t(loaded.Row)] = limit;
        for (const kv::BayLabel& l : kv::BuildBaySlots(s, bay).Labels)
            if (l.Text == text && std::fabs(l.At.X - (loaded.Left() + kv::SlotHalfWidth)) < 1e-9) return l.Red;
        ADD_FAILURE() << "no stack weight label " << text;
        return false;
    };
    EXPECT_FALSE(labelRed(float(weight) + 1));
    EXPECT_FALSE(labelRed(float(weight)));
    EXPECT_TRUE(labelRed(float(weight) - 0.5f));
}

TEST(BaySlots, WeightModeColours) {
    kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    kv::container_rec c;
    struct Case {
        float w;
        kv::SlotColours colours;
    };
    for (const Case& k : {Case{0, {0x000000, 0xFFFFFF}}, Case{30, {0xFFFFFF, 0x676767}},
                          Case{-5, {0x000000, 0xFFFFFF}}, Case{80, {0xFFFFFF, 0x000000}}}) {
        c.weight = k.w;
        EXPECT_EQ(kv::ContainerColours(s, c, kv::ModeWeight), k.colours) << k.w;
    }
}

// A plain click replaces the selection, Shift-click adds, a click on a
// selected slot keeps it, a click beside every slot clears; a band adds the
// slots it meets.
TEST(BaySlots, SelectionByClickShiftAndBand) {
    const kv::KvState s = OpenSampleCondition("FULL CONTAINERS");
    const kv::BaySlotList list = kv::BuildBaySlots(s, 0);
    ASSERT_GE(list.Slots.size(), 3u);
    const kv::BayPicture pic = kv::BayPictureOf(s);
    kv::BayViewState view;
    view.Centre = pic.ToPicture(0, double(s.ShipInfo.Depth) / 2);
    view.Zoom = 0.5;
    const int W = 800, H = 600;
    auto centre = [&](int i) {
        const kv::BaySlot& sl = list.Slots[size_t(i)];
        return kv::BayToScreen(pic, view, W, H, (sl.Left() + sl.Right()) / 2, (sl.Bottom() + sl.Top()) / 2);
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kv::SlotAt(list, pic, view, W, H, centre(i)), i);
    std::vector<int> sel;
    kv::PressBaySelection(list, pic, view, W, H, centre(0), false, sel);
    EXPECT_EQ(sel, std::vector<int>({0}));
    kv::PressBaySelection(list, pic, view, W, H, centre(1), true, sel);
    EXPECT_EQ(sel, std::vector<int>({0, 1}));
    kv::PressBaySelection(list, pic, view, W, H, centre(0), false, sel);
    EXPECT_EQ(sel, std::vector<int>({0, 1})) << "a press on a selected slot keeps the selection";
    kv::PressBaySelection(list, pic, view, W, H, centre(2), false, sel);
    EXPECT_EQ(sel, std::vector<int>({2}));
    kv::PressBaySelection(list, pic, view, W, H, {1, 1}, false, sel);
    EXPECT_TRUE(sel.empty());
    // A band around the centres of slots 0 and 1 meets at least those two.
    const auto band = kv::SlotsInBand(list, pic, view, W, H, centre(0), centre(1));
    EXPECT_NE(std::find(band.begin(), band.end(), 0), band.end());
    EXPECT_NE(std::find(band.begin(), band.end(), 1), band.end());
    EXPECT_TRUE(kv::SlotsInBand(list, pic, view, W, H, {0, 0}, {2, 2}).empty());
}

TEST(BaySlots, ArrowKeysStepToTheNeighbour) {
    const kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    const kv::BaySlotList list = kv::BuildBaySlots(s, 0);
    ASSERT_FALSE(list.Slots.empty());
    std::vector<int> sel;
    ASSERT_TRUE(kv::StepBaySelection(list, 1, 0, sel));
    EXPECT_EQ(sel, std::vector<int>({0}));
    const kv::BaySlot from = list.Slots[0];
    if (kv::StepBaySelection(list, 0, 1, sel)) {
        const kv::BaySlot& up = list.Slots[size_t(sel[0])];
        EXPECT_GT(up.Bottom(), from.Bottom());
    }
    // Nothing lies below the lowest slot of a stack in the hold.
    sel = {0};
    for (size_t i = 0; i < list.Slots.size(); ++i)
        if (list.Slots[i].Bottom() < list.Slots[size_t(sel[0])].Bottom()) sel = {int(i)};
    EXPECT_FALSE(kv::StepBaySelection(list, 0, -1, sel));
}

TEST(BaySlots, ReadoutAndSelectedSlotOutline) {
    EXPECT_EQ(kv::BayReadout(-3.5, 12.25), "X:-3.500, Y:12.250");
    const kv::KvState s = OpenSampleCondition("FULL CONTAINERS");
    const kv::BaySlotList list = kv::BuildBaySlots(s, 0);
    kv::BayViewState view;
    view.Selected = {0};
    const kv::ViewScene sc = kv::BayScene(s, list, view, 800, 600);
    const auto outlined = std::count_if(sc.Items.begin(), sc.Items.end(), [](const kv::SceneItem& it) {
        return it.Kind == kv::SceneKind::Polygon && it.Fill == kv::NoColor && it.PenWidth == 3;
    });
    EXPECT_EQ(outlined, 1);
}

}  // namespace

namespace {

// At a frame of the frame table the read-out names that frame.
TEST(ShipScenes, PlanCursorReadout) {
    const kv::KvState s = OpenSampleCondition("LIGHTSHIP");
    const auto& frames = s.ShipInfo.FrameList;
    ASSERT_GT(frames.size(), 20u);
    const kv::frame_rec& f = frames[20];
    const int64_t xCm = int64_t(std::llround(double(f.PosMM) / 10));
    ASSERT_EQ(double(xCm) * 10, double(f.PosMM)) << "a frame at a whole centimetre";
    const std::string text = kv::PlanCursorText(s, {xCm, -310});
    EXPECT_EQ(text, "Cursor Position : X:" + kv::FormatFloat("0.00", kv::ToDisplayLong(s.ShipInfo, double(xCm) / 100)) +
                        "m [fr" + kv::FormatFloat("0.00", f.FrameNo) + "], Y:" +
                        kv::FormatFloat("0.00", kv::ToDisplayTrans(s.ShipInfo, -3.1)) + "m");
}

}  // namespace

// Which polygons a later one paints over: only later polygons on the same
// corners and pen width that are the same drawing, or solid with an outline
// (solid without one hides only polygons without outline).
TEST(ViewScene, OverdrawnItemsAreThoseALaterPolygonCovers) {
    const int32_t red = 0x0000FF, blue = 0xFF0000, none = kv::NoColor;
    struct Later {
        int32_t fill, pen;
        bool hatched;
        int penWidth;
        bool sameCorners;
    };
    struct Case {
        const char* what;
        int32_t fill, pen;
        bool hatched;
        Later later;
        bool hidden;
    } cases[] = {
        {"same drawing", red, blue, true, {red, blue, true, 1, true}, true},
        {"solid with outline over hatched", red, blue, true, {blue, red, false, 1, true}, true},
        {"solid without outline over outlined", red, blue, false, {blue, none, false, 1, true}, false},
        {"solid without outline over unoutlined", red, none, true, {blue, none, false, 1, true}, true},
        {"hatched over solid", red, blue, false, {blue, blue, true, 1, true}, false},
        {"outline only", red, blue, false, {none, blue, false, 1, true}, false},
        {"other pen width", red, blue, false, {red, blue, false, 2, true}, false},
        {"other corners", red, blue, false, {red, blue, false, 1, false}, false},
    };
    for (const Case& c : cases) {
        kv::ViewScene sc;
        sc.Width = sc.Height = 100;
        sc.Rect(10, 10, 40, 30, c.fill, c.pen).Hatched = c.hatched;
        sc.Text(12, 12, "between", 0);
        sc.Line({{0, 0}, {99, 99}}, red);
        kv::SceneItem& l = c.later.sameCorners ? sc.Rect(10, 10, 40, 30, c.later.fill, c.later.pen)
                                               : sc.Rect(10, 10, 40, 31, c.later.fill, c.later.pen);
        l.Hatched = c.later.hatched;
        l.PenWidth = c.later.penWidth;
        const std::vector<char> hidden = kv::OverdrawnItems(sc);
        ASSERT_EQ(hidden.size(), 4u) << c.what;
        EXPECT_EQ(hidden[0] != 0, c.hidden) << c.what;
        EXPECT_EQ(hidden[1] + hidden[2] + hidden[3], 0) << c.what << ": texts, lines and the last item are painted";
    }
    // Of three equal drawings only the last is painted.
    kv::ViewScene sc;
    for (int i = 0; i < 3; ++i) sc.Rect(1, 2, 3, 4, red, blue);
    EXPECT_EQ(kv::OverdrawnItems(sc), std::vector<char>({1, 1, 0}));
}
