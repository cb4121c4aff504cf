// Bale cargo on the plan: where an item may stand, what it stands on and
// which items carry others. Every test is made in whole centimetres on the
// ship's own geometry (the footprint's Corners, the deck area outlines of the
// plan, the hold extents), so the answer never depends on how a view is
// zoomed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/kvGlobal.h"

namespace kv {

// Ship option 11: tween deck panels.
constexpr int OptionTweenDeckPanels = 11;

// Base heights of the tween decks (m).
constexpr double FirstTweenDeckZ = 11.06;
constexpr double SecondTweenDeckZ = 8.46;

using BaleCorners = std::array<std::array<int32_t, 2>, 4>;

// The messages of a refused placement.
inline constexpr const char* BoundaryError = "Boundary checking error.";
inline constexpr const char* OutsideDeckArea = "cargo loaded outside of ondeck area";
inline constexpr const char* HoldAlreadyUsed = " is already used";
inline constexpr const char* CrossLoading = "Cross loading is not possible";
inline constexpr const char* CannotMoveBelow = "Can not move below cargo";
inline constexpr const char* CannotDischargeBelow = "Can not discharging below cargo";

// "Can not found cargo code : " + code + "please check cargo code information!"
std::string UnknownCargoCodeMessage(const std::string& code);

// The item's cargo code record, or nullptr when the code list lacks it.
const cargocode_rec* BaleCargoCode(const KvState& state, const balecargo_rec& item);

// The footprint of an item of this code at (PosX, PosY), in centimetres
// truncated toward zero: (PosX, PosY + w/2), (PosX + l, PosY + w/2),
// (PosX + l, PosY - w/2), (PosX, PosY - w/2).
BaleCorners BaleFootprint(const balecargo_rec& item, const cargocode_rec& code);

// Centre, extents and Corners from PosX, PosY, BaseZ and the code.
void SetBaleGeometry(balecargo_rec& item, const cargocode_rec& code);

// The height the item's level offers at the longitudinal position x (m): the
// hold at x (HoldAtX) gives its deck height "ON DECK" and its inner bottom
// "IN HOLD"; the tween decks have fixed heights; any other level stands on
// the deck with tween deck panels and at Depth without. Depth where no hold
// lies at x.
double BaleBaseHeight(const KvState& state, int where, double x);

// True when the two footprints share area; footprints that only touch along
// an edge or at a corner do not.
bool FootprintsOverlap(const BaleCorners& a, const BaleCorners& b);

BaleCorners ShiftCorners(const BaleCorners& c, int32_t dx, int32_t dy);

struct PlacementVerdict {
    bool Acceptable = true;
    std::string Message;  // empty when acceptable
};

// Whether the item may stand where its Corners are, shifted by (dx, dy)
// centimetres. The item is not changed. Tank contents are read from the
// last results (the group-1 summary).
PlacementVerdict CheckBalePlacement(const KvState& state, const balecargo_rec& item, int32_t dx, int32_t dy);

// Sets the item's BaseZ onto the items of its level under its footprint
// shifted by (dx, dy) and links each of them to `index` (AboveIndex). With a
// shift, the items in `moving` (they move with this one) are not looked at;
// without, only the item `index` itself. The item's AboveIndex becomes -1
// when nothing lies under it.
void StackBaleItem(KvState& state, balecargo_rec& item, int32_t dx, int32_t dy, int index,
                   const std::vector<int>& moving = {});

// Clears AboveIndex of every item that nothing of its level, standing
// higher, overlaps.
void RelinkBaleStacks(std::vector<balecargo_rec>& list);

// What an opened or edited condition's bale cargo holds that the views and
// checks cannot use: an item whose cargo code is unknown, and an item whose
// Corners do not match its position and code. Stale Corners are recomputed
// (the footprint drawn and tested is the code's); one message per item.
std::vector<std::string> RefreshBaleFootprints(KvState& state);

}  // namespace kv
