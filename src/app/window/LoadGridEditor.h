// What the input grids do with the officer's input: a typed text, a double
// click, undo and redo, copy and paste, and the plan view's selected-tank
// grid with its "Update", "Empty" and "Full". The window forwards its events
// here with the load group (0 to 8), the item (grid row - 1) and the column.
//
// An accepted change goes through the editing cycle: the condition is marked
// modified, the row refreshed, the condition calculated and the display
// refreshed. A cargo edit with ship option 0 on then passes the hold mass
// check of the menu's "Check Cargo Mass" mode; answered No, the hold is put
// back as it was and calculated again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/EditCycle.h"
#include "app/window/GridClipboard.h"
#include "app/window/GridUndo.h"
#include "calc/TankCells.h"

namespace kv {

class LoadGridEditor {
public:
    // `display` is the editing cycle's display, told of bale cargo edits.
    explicit LoadGridEditor(EditCycle& cycle, ConditionDisplay* display = nullptr) : cycle_(cycle), display_(display) {}

    // What every cycle computes beyond the result pages (the window keeps
    // the on-line drafts here).
    CycleRequest Request;
    // The stowage level a bale item typed into the bale grid's last row
    // takes: the level the plan view shows.
    int BaleLevel = 0;

    // A typed text. Refused silently: a cell that takes no input, a text that
    // is not a number in a numeric column; RangeError: a value out of range
    // (the message was shown, nothing changed). A text starting with "+" or
    // "-" changes the value shown. Accepted edits can be undone.
    CellResult EditCell(int group, int item, int column, std::string_view text);

    // A double click: "SET FSM" / "SET GHM" step the moment mode (an edit of
    // the condition, which can be undone), "Online" steps the sensor state
    // (not kept in the condition file, so the condition is not marked
    // modified). True when something changed and the cycle ran.
    bool DoubleClickCell(int group, int item, int column);

    // Undo and redo in the grid of the active tab's group. The change goes
    // through the same validation as a typed text and runs the cycle; it
    // names the cell it changed (the window shows that tab and cell), none
    // when there was nothing to do or the change was refused (then it stays
    // to be done).
    std::optional<CellChange> Undo(int activeGroup);
    std::optional<CellChange> Redo(int activeGroup);
    bool CanUndo(int activeGroup) const { return history_.CanUndo(GridOfGroup(activeGroup)); }
    bool CanRedo(int activeGroup) const { return history_.CanRedo(GridOfGroup(activeGroup)); }
    // A new or opened condition: the history of the old one is dropped.
    void ClearHistory() { history_.Clear(); }
    const GridHistory& History() const { return history_; }

    // The clipboard text of a selection of the group's grid (grid rows and
    // columns). No cell of these grids can be left empty, so Cut copies and
    // leaves the cells as they are.
    std::string Copy(int group, const GridSelection& selection) const;
    std::string Cut(int group, const GridSelection& selection) const { return Copy(group, selection); }
    GridSelection SelectAll(int group) const;
    // Clipboard text pasted with its first cell at grid row `row`, column
    // `column`: every cell is typed into the grid in turn (cells beyond the
    // items or that take no input are skipped); the accepted ones are one
    // undo step. Returns the number of cells accepted.
    int Paste(int group, int row, int column, std::string_view text);

    // The selected-tank grid of the plan view: an edit changes the grid only;
    // "Update", "Empty" and "Full" change the condition and run the cycle.
    // They return the number of items changed.
    CellResult EditSelectedTanks(SelectedTanks& selection, int row, std::string_view text);
    int UpdateSelectedTanks(const SelectedTanks& selection);
    int FillSelectedTanks(const SelectedTanks& selection, bool full);

private:
    // The validation and the cycle, without the history.
    CellResult Apply(int group, int item, int column, std::string_view text);
    CellResult ApplyCargo(int hold, int column, std::string_view text);
    // The bale grid: an edit of an item, or a code typed into the last row,
    // through the placement rules of the bale cargo commands.
    CellResult ApplyBale(int item, int column, std::string_view text);
    // The moment mode cells ("SET FSM", "SET GHM") take double clicks, not
    // typing; their text is checked and stored here.
    bool IsModeCell(int group, int item, int column) const;
    CellResult ApplyMode(int group, int item, int column, std::string_view text);
    std::optional<CellChange> Replay(int activeGroup, bool undo);

    EditCycle& cycle_;
    ConditionDisplay* display_;
    GridHistory history_;
};

}  // namespace kv
