// The profile, section and plan drawings as scenes: background, outlines in
// drawing order, panels, bale cargo, containers, tank fill, the waterline and
// the texts, all from the ship data, the condition and the last results.
// Building a scene reads the state and changes nothing in it.
#pragma once

#include <string>
#include <vector>

#include "app/forms/ShipViewMapping.h"
#include "app/window/ViewScene.h"
#include "model/kvGlobal.h"

namespace kv {

// What the window contributes to the drawings beyond the state.
struct ShipViewInputs {
    int Tag = 0;            // the active input tab (0 bale cargo, 1 to 7 tank groups)
    int DisplayLevel = 0;   // the bale stowage level shown in the plan
    int BayMode = 0;        // the bay view's colour mode, also for containers here
    std::vector<int> Selected;  // plan selection: bale items (tag 0) or plan objects
    // A drag of the selected bale items under way: their footprints are
    // drawn dotted where the drag would put them (centimetres from where
    // it began).
    bool Dragging = false;
    CmPoint DragOffset;
};

// The group colour of a tank of load group `group` (1: by the hold's cargo
// type; 2 to 7: TankColors). NoColor for none.
int32_t TankFillColour(const KvState& state, int group, int item);

// The tank of load group `group` drawn by a plan outline: the tank with the
// outline's name, -1 for none.
int PlanOutlineTank(const KvState& state, int group, const object_rec& outline);

ViewScene ProfileScene(const KvState& state, const ShipViewInputs& in, int width, int height);
ViewScene SectionScene(const KvState& state, const ShipViewInputs& in, int width, int height);
ViewScene PlanScene(const KvState& state, const ShipViewInputs& in, int width, int height);

// The plan's cursor read-out for a ship point in centimetres: "Cursor
// Position : X:" x "0.00m" " [" frame "fr0.00" "], Y:" y "0.00m", x and y
// as displayed (ToDisplayLong, ToDisplayTrans).
std::string PlanCursorText(const KvState& state, const CmPoint& at);

// The display names of the plan summary by tab tag ("Bale Cargo", ...).
const std::vector<std::string>& PlanSummaryNames();

}  // namespace kv
