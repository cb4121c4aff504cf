// What a press, a rubber band and a drag in the plan view select, as data:
// on the bale cargo tab the bale items of the level shown (indexes into the
// bale cargo list), on a tank tab the plan outlines of the tab's load group
// (indexes into the plan objects). Points are ship centimetres; the view maps
// the mouse to them through its own mapping (ShipViewMapping), so a pick
// never depends on the zoom.
#pragma once

#include <string>
#include <vector>

#include "app/forms/ShipViewMapping.h"
#include "model/kvGlobal.h"

namespace kv {

// The input tab whose objects the plan view picks: tag 0 is the bale cargo
// tab (items of `Level`, a stowage level of balecargo_rec), tags 1 to 7 the
// tank groups (plan objects whose ObjGroup is the tag).
struct PlanPickContext {
    int Tag = 0;
    int Level = 0;
    bool BaleTab() const { return Tag == 0; }
};

// A left press at `at`. A press inside one of the selected outlines keeps
// the selection (a drag of it may follow) and returns true. Otherwise the
// selection is replaced by the topmost outline under the point, if any: the
// bale item of the level with the greatest BaseZ, or the plan object with the
// greatest drawing order (the first in list order on equal values).
bool PressPlanSelection(const KvState& state, const PlanPickContext& ctx, const CmPoint& at,
                        std::vector<int>& selected);

// A rubber band from `a` to `b` adds every outline that shares area with it
// (bale items of the level only); it never removes.
void BandPlanSelection(const KvState& state, const PlanPickContext& ctx, const CmPoint& a, const CmPoint& b,
                       std::vector<int>& selected);

// The shift of a drag in whole centimetres: both pixels mapped to the ship
// first, then subtracted.
CmPoint DragShift(const ViewMapping& plan, const PixelPoint& start, const PixelPoint& end);

// The row of the tab's input grid (heading row included: item i is row
// i + 1) that follows a plan selection: on the bale cargo tab the row of the
// first selected item, on a tank tab the row of the first selected outline's
// tank (found by its name in the tab's group); -1 when nothing selected has
// a row.
int PlanSelectionGridRow(const KvState& state, const PlanPickContext& ctx, const std::vector<int>& selected);

// The selection read-outs of a tank tab: the count, the names joined by ","
// and the caption of the selected-tank box ("Tank Informations [NAME]",
// with several "Tank Informations [FIRST...]"; empty texts for none).
struct PlanSelectionTexts {
    std::string Count;
    std::string Names;
    std::string Caption;
};
PlanSelectionTexts DescribePlanSelection(const KvState& state, const std::vector<int>& selected);

}  // namespace kv
