// "Tween Deck in Hold Setting": the panel arrangements, the grid that sets
// panels one by one, the totals, and what OK gives the condition (the panel
// list, the arrangement type in CompCodes[0] and the tween deck levels the
// main window offers for bale cargo).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "containers/PanelPositions.h"
#include "model/kvGlobal.h"

namespace kv {

constexpr int ArrangementTypeCount = 7;
enum ArrangementType {
    ArrWithout = 0, ArrStowedOnDeck = 1, ArrStowedInDeck = 2, ArrLowerTweenDeck = 3, ArrUpperTweenDeck = 4,
    ArrGrainBulkhead = 5, ArrUserPositions = 6,
};
// "Without Tweendeck Covers" ... "Tweendeck & Bulkhead User Position".
const char* ArrangementName(int type);

extern const char* const SelectUserPositionMessage;  // "Please select Tweendeck && Bulkhead User Position."
extern const char* const PanelLeftMessage;           // "Please check the panel left."
extern const char* const NoRoomMessage;

// A new panel of the type, not yet placed.
panel_rec MakePanel(int type);
// Puts the panel on the place: position number, LCG (by type), VCG, TCG 0
// and its extents.
void PlacePanel(panel_rec& panel, const PanelPlace& place);

// The arrangement type kept with the condition (CompCodes[0]). A ship
// without bale cargo compartments has no CompCodes at all: then 6 (user
// positions) when the condition has panels, else 0.
int StoredArrangementType(const KvState& state);

// The bale cargo levels offered after OK.
struct TweenDeckLevels {
    bool First = false;   // "1ST T/D"
    bool Second = false;  // "2ND T/D"
};
TweenDeckLevels LevelsFor(int type, const std::vector<panel_rec>& panels);

struct PanelTotals {
    double Weight = 0, Lcg = 0, Vcg = 0;  // t, m
};
PanelTotals TotalsOf(const std::vector<panel_rec>& panels);

// The grid: 17 columns by 6 rows.
constexpr int TweenGridColumns = 17;
constexpr int TweenGridRows = 6;
struct TweenGridCell {
    std::string Text;
    int Colour = 0xFFFFFF;
    bool Fixed = false;
    bool Available = true;  // false: a position the holds leave no room for
};
struct TweenDeckGrid {
    std::array<std::array<TweenGridCell, TweenGridColumns>, TweenGridRows> Cells;  // [row][column]
    std::array<int, TweenGridColumns> ColumnWidths;
    std::array<int, TweenGridRows> RowHeights;
};

class TweenDeckDialog {
public:
    explicit TweenDeckDialog(PanelLayout layout) : layout_(std::move(layout)) {}

    // Shows the stored type; the condition's panels are copied into the
    // stack and the placed list (none: the dialog starts empty).
    void Activate(const KvState& state);
    int Type() const { return type_; }
    // Choosing a type rebuilds the arrangement.
    void SetType(int type);
    // A double click on a cell (type 6 only): a tween deck cell takes a
    // panel of its type from the stack or gives its panel back; a bulkhead
    // column sets or frees its pair. The refusals are shown.
    void DoubleClick(int column, int row, MessageSink& messages);

    const std::vector<panel_rec>& Stack() const { return stack_; }
    const std::vector<panel_rec>& Placed() const { return placed_; }
    std::vector<panel_rec> AllPanels() const;
    PanelTotals Totals() const { return TotalsOf(AllPanels()); }
    // The totals as shown: weight with three decimals, LCG in the ship's
    // display convention and both in the length unit.
    std::array<std::string, 3> TotalTexts(const KvState& state) const;
    TweenDeckGrid Grid() const;
    const PanelLayout& Layout() const { return layout_; }

    // OK: the type goes to CompCodes[0] (when the ship has it), the panel
    // list is replaced by copies of all panels and the condition is marked
    // modified. Returns the levels to offer; the caller runs the cycle.
    TweenDeckLevels Ok(KvState& state) const;

private:
    const panel_rec* PlacedAt(int number) const;
    void ReturnToStack(int number);
    bool TakeFromStack(int type, int number);
    void Restack();

    PanelLayout layout_;
    int type_ = 0;
    std::vector<panel_rec> stack_;
    std::vector<panel_rec> placed_;
};

}  // namespace kv
