// Where the 14 tween deck panels can lie: the stowage stack on deck, the two
// stacks in a hold, the upper and lower tween decks and the grain bulkheads,
// by position number. The positions are those drawn up for the panels; where
// they do not fit the holds of the ship at hand, the tween decks (with their
// grain bulkheads) and the stacks in the hold are laid out from the holds.
#pragma once

#include <vector>

#include "model/TankGroup.h"

namespace kv {

// Panel types: 1 "PANEL B", 2 "PANEL A", 3 "PANEL C".
struct PanelTypeInfo {
    const char* Name;
    double SizeX;   // fore-aft size
    double SizeY;   // athwartship length
    double SizeZ;   // thickness
    double Weight;  // t
};
// The type's data; types outside 1..3 give a zero record named "".
const PanelTypeInfo& PanelType(int type);

constexpr int PanelCount = 14;
// The types of the 14 panels of the ship, in the order they are created.
const std::vector<int>& ShipPanelTypes();

// Position ranges.
inline bool IsStackPosition(int n) { return n >= 1 && n <= 14; }
inline bool IsHoldStowPosition(int n) { return n >= 21 && n <= 34; }
inline bool IsUpperTweenDeck(int n) { return n >= 41 && n <= 54; }
inline bool IsLowerTweenDeck(int n) { return n >= 61 && n <= 74; }
inline bool IsGrainBulkhead(int n) { return n >= 81 && n <= 84; }
// A grain bulkhead panel stands upright: its thickness lies fore and aft.
double PanelForeAftExtent(int type, int position);
double PanelVerticalExtent(int type, int position);

struct PanelPlace {
    int Number = 0;
    double Lcg = 0;       // of a panel of types 1 and 2
    double LcgTypeC = 0;  // of a panel of type 3 (the stowage stack lines up the aft ends)
    double Vcg = 0;
    int RequiredType = 0;  // 0: any type
    bool Available = true;  // false: the holds leave no room for it
    double LcgFor(int type) const { return type == 3 ? LcgTypeC : Lcg; }
};

class PanelLayout {
public:
    // The positions as drawn up for the panels.
    static PanelLayout DrawnUp();
    // The drawn-up positions, with the tween decks and grain bulkheads and
    // the stacks in the hold laid out from the ship's holds (load group 1)
    // wherever a drawn-up position of that group does not lie within a hold.
    static PanelLayout ForShip(const tankgroup_rec& tanks);

    const PanelPlace* Find(int number) const;
    const std::vector<PanelPlace>& Places() const { return places_; }
    bool TweenDecksFromHolds() const { return stripFromHolds_; }
    bool HoldStacksFromHolds() const { return stacksFromHolds_; }

private:
    std::vector<PanelPlace> places_;
    bool stripFromHolds_ = false;
    bool stacksFromHolds_ = false;
};

// The grain bulkhead pairs by grid column: "Bulkhead 2" (column 7) is the
// aft pair 83/84, "Bulkhead 1" (column 14) the forward pair 81/82.
constexpr int AftBulkheadColumn = 7;
constexpr int ForeBulkheadColumn = 14;
int BulkheadPairOfColumn(int column);  // 83, 81, or 0

// Grid columns of the tween deck positions: columns 1..6, 8..13, 15, 16 are
// the positions 41..54 (upper) and 61..74 (lower), aft to forward; the index
// 0..13, or -1 for another column.
int TweenDeckIndexOfColumn(int column);
int ColumnOfTweenDeckIndex(int index);
// The type position 41 + index (and 61 + index) requires.
int TweenDeckRequiredType(int index);

}  // namespace kv
