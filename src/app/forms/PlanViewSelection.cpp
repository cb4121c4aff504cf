/*
 * Answers the plan view's mouse events with indexes. Bale items are tested by the bounding box of
 * their corners, and plan objects by their outline polygon. Bale corners are compared with the
 * point as they are, while outlines are in metres and the point is converted from centimetres
 * first. PressPlanSelection picks on a press and BandPlanSelection extends the same list.
 * PlanSelectionGridRow and DescribePlanSelection then read that list to drive the grid and the
 * read-outs.
 */
#include "app/forms/PlanViewSelection.h"

#include <algorithm>

#include "base/Text.h"
#include "model/TankGroup.h"
#include "numerics/PolygonTests.h"

namespace kv {

namespace {

// A click may land on an outline's edge: half a centimetre, in metres.
constexpr double EdgeToleranceM = 0.005;

// Starting from the first corner keeps the box valid without sentinel values; the bale is treated
// as its axis-aligned box whatever shape its corners form.
TBox2D FootprintBox(const balecargo_rec& b) {
    TBox2D box{{double(b.Corners[0][0]), double(b.Corners[0][1])}, {double(b.Corners[0][0]), double(b.Corners[0][1])}};
    for (const auto& p : b.Corners) {
        box.Min.X = std::min(box.Min.X, double(p[0]));
        box.Min.Y = std::min(box.Min.Y, double(p[1]));
        box.Max.X = std::max(box.Max.X, double(p[0]));
        box.Max.Y = std::max(box.Max.Y, double(p[1]));
    }
    return box;
}

bool FootprintHolds(const balecargo_rec& b, const CmPoint& at) {
    const TBox2D box = FootprintBox(b);
    // Bounds are inclusive, so a press on the box edge counts.
    return box.Min.X <= at.X && at.X <= box.Max.X && box.Min.Y <= at.Y && at.Y <= box.Max.Y;
}

// 250 cm becomes 2.5 m.
TPoint2D Metres(const CmPoint& p) { return {p.X / 100.0, p.Y / 100.0}; }

bool OutlineHolds(const object_rec& o, const CmPoint& at) {
    return PointInOrOnPolygon(Metres(at), o.Outline, EdgeToleranceM);
}

bool Contains(const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); }

}  // namespace

bool PressPlanSelection(const KvState& state, const PlanPickContext& ctx, const CmPoint& at,
                        std::vector<int>& selected) {
    const auto& bales = state.LoadData.BaleList;
    const auto& objects = state.ShipInfo.PlanObjects;
    // Negative or out-of-range indexes are skipped, so they cannot keep the selection alive.
    for (int i : selected) {
        if (i < 0) continue;
        if (ctx.BaleTab() ? size_t(i) < bales.size() && FootprintHolds(bales[size_t(i)], at)
                          : size_t(i) < objects.size() && objects[size_t(i)].ObjGroup == ctx.Tag &&
                                OutlineHolds(objects[size_t(i)], at))
            return true;
    }
    // The old selection is dropped even when nothing is hit, so a press on an empty spot
    // deselects.
    selected.clear();
    int best = -1;
    if (ctx.BaleTab()) {
        for (size_t i = 0; i < bales.size(); ++i)
            if (bales[i].Where == ctx.Level && FootprintHolds(bales[i], at) &&
                (best < 0 || bales[i].BaseZ > bales[size_t(best)].BaseZ))
                best = int(i);
    } else {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].ObjGroup == ctx.Tag && OutlineHolds(objects[i], at) &&
                (best < 0 || objects[i].ObjOrder > objects[size_t(best)].ObjOrder))
                best = int(i);
    }
    if (best >= 0) selected.push_back(best);
    return false;
}

void BandPlanSelection(const KvState& state, const PlanPickContext& ctx, const CmPoint& a, const CmPoint& b,
                       std::vector<int>& selected) {
    if (ctx.BaleTab()) {
        const TBox2D band = BoxOf({double(a.X), double(a.Y)}, {double(b.X), double(b.Y)});
        const auto& bales = state.LoadData.BaleList;
        for (size_t i = 0; i < bales.size(); ++i) {
            // Indexes already in the list are skipped, so repeated bands add no duplicates.
            if (bales[i].Where != ctx.Level || Contains(selected, int(i))) continue;
            const TBox2D f = FootprintBox(bales[i]);
            // The inequalities are strict: a box that only touches the band at an edge is not
            // added.
            if (f.Min.X < band.Max.X && band.Min.X < f.Max.X && f.Min.Y < band.Max.Y && band.Min.Y < f.Max.Y)
                selected.push_back(int(i));
        }
        return;
    }
    const TBox2D band = BoxOf(Metres(a), Metres(b));
    const auto& objects = state.ShipInfo.PlanObjects;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].ObjGroup == ctx.Tag && !Contains(selected, int(i)) && PolygonMeetsBox(objects[i].Outline, band))
            selected.push_back(int(i));
}

CmPoint DragShift(const ViewMapping& plan, const PixelPoint& start, const PixelPoint& end) {
    // Both ends are mapped before subtracting, so truncation applies to each ship point and the
    // shift stays whole centimetres.
    const CmPoint s = plan.ToShip(start), e = plan.ToShip(end);
    return {e.X - s.X, e.Y - s.Y};
}

int PlanSelectionGridRow(const KvState& state, const PlanPickContext& ctx, const std::vector<int>& selected) {
    const auto& objects = state.ShipInfo.PlanObjects;
    for (int i : selected) {
        if (ctx.BaleTab()) {
            if (i >= 0 && size_t(i) < state.LoadData.BaleList.size()) return i + 1;
            continue;
        }
        if (i < 0 || size_t(i) >= objects.size()) continue;
        // An outline whose name matches no tank of the group is passed over, and the next selected
        // outline is tried.
        const int tank = FindTankByName(state.TankGroup, ctx.Tag, objects[size_t(i)].ObjName.str());
        if (tank >= 0) return tank + 1;
    }
    return -1;
}

PlanSelectionTexts DescribePlanSelection(const KvState& state, const std::vector<int>& selected) {
    PlanSelectionTexts t;
    // Count covers every index in the list, while names are taken only from indexes within the
    // plan objects.
    t.Count = std::to_string(selected.size());
    const auto& objects = state.ShipInfo.PlanObjects;
    std::vector<std::string> names;
    for (int i : selected)
        if (i >= 0 && size_t(i) < objects.size()) names.push_back(Trimmed(objects[size_t(i)].ObjName.str()));
    for (size_t k = 0; k < names.size(); ++k) t.Names += (k ? "," : "") + names[k];
    // Names "P1", "S1" give "P1,S1" and the caption "Tank Informations [P1...]".
    if (!names.empty()) t.Caption = "Tank Informations [" + names[0] + (names.size() > 1 ? "...]" : "]");
    return t;
}

}  // namespace kv
