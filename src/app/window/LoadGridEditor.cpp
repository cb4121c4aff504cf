/*
 * Turns grid events into changes of the condition held by the editing cycle. Apply sends a text by
 * group to the bale, cargo, tank or constant editing rules, and each accepted change is followed
 * by a cycle call: ItemEdited, or ItemRefreshed when only the view has to follow. EditCell,
 * DoubleClickCell and Paste wrap Apply or ApplyMode with CellValueText snapshots taken before and
 * after, and record those texts in the history. Replay takes the next step from the history,
 * applies its texts through the same paths and reports back how many went through.
 */
#include "app/window/LoadGridEditor.h"

#include <vector>

#include "app/BaleCargoCommands.h"
#include "app/window/LoadGrids.h"
#include "base/Text.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"
#include "calc/HoldMass.h"
#include "calc/TankContents.h"

namespace kv {

namespace {

bool TankGroupOf(int group) { return group >= 2 && group <= 7; }

loadinfo_rec* LoadOf(KvState& s, int group, int item) {
    if (group < LoadedGroupFirst || group > LoadedGroupLast) return nullptr;
    auto& loads = s.LoadData.Loads[size_t(group)].Items;
    return item >= 0 && size_t(item) < loads.size() ? &loads[size_t(item)] : nullptr;
}

// Results sit one slot past the load group: group 1 reads Summaries[2].
TankResult* ResultOf(KvState& s, int group, int item) {
    auto& items = s.CalcData.Summaries[size_t(group) + 1].Items;
    return item >= 0 && size_t(item) < items.size() ? &items[size_t(item)] : nullptr;
}

// One flag per cargo grid row, in hold order, passed to the selected-tank commands.
std::vector<bool> HoldsCarryingBale(const KvState& s) {
    std::vector<bool> carries;
    for (int h = 0; h < GridItemCount(s, CargoGroup); ++h) carries.push_back(HoldCarriesBale(s, h));
    return carries;
}

}  // namespace

CellResult LoadGridEditor::ApplyCargo(int hold, int column, std::string_view text) {
    KvState& s = cycle_.State();
    loadinfo_rec* rec = LoadOf(s, CargoGroup, hold);
    if (!rec) return CellResult::Refused;
    // The record and the modified flag are saved first, so that a refusal by the hold mass check
    // can restore both.
    const loadinfo_rec before = *rec;
    const bool wasModified = s.ConditionModified;
    const CellResult r = EditCargoCell(s, hold, column, text);
    if (r != CellResult::Accepted) return r;
    cycle_.ItemEdited(CargoGroup, hold, Request);
    // The hold mass limits are judged on the condition with the edit in it,
    // at the drafts it gives.
    if (CheckEditedHoldMass(s, hold)) return r;
    *rec = before;
    s.ConditionModified = wasModified;
    // The hold is recalculated from the restored record and refreshed through ItemRefreshed rather
    // than ItemEdited, so the view shows the values from before the edit.
    UpdateTankItem(s, CargoGroup, hold);
    cycle_.ItemRefreshed(CargoGroup, hold, Request);
    // Refused here also keeps EditCell from recording the edit in the history.
    return CellResult::Refused;
}

CellResult LoadGridEditor::ApplyBale(int item, int column, std::string_view text) {
    KvState& s = cycle_.State();
    const int count = int(s.LoadData.BaleList.size());
    const std::string typed = Trimmed(std::string(text));
    // item == count is the empty last row. Only a non-empty code there goes to AddBaleItem, with
    // BaleLevel as the stowage level.
    if (item == count) {
        if (column != BaleColCode || typed.empty()) return CellResult::Refused;
        return AddBaleItem(s, typed, 0, 0, BaleLevel, s.Messages(), display_, Request).Accepted
                   ? CellResult::Accepted
                   : CellResult::Refused;
    }
    // Checked after the new-item row, because that row lies beyond GridItemCount and would be
    // refused.
    if (!GridCellEditable(s, BaleGroup, item, column)) return CellResult::Refused;
    BaleEdit edit;
    Extended v = 0;
    const bool number = TryTextToFloat(typed, v);
    switch (column) {
        case BaleColCode:
            if (typed.empty()) return CellResult::Refused;
            edit.Code = typed;
            break;
        case BaleColWhere: {
            const int level = BaleLevelFromText(typed);
            if (level < 0) return CellResult::Refused;
            edit.Where = level;
            break;
        }
        case BaleColPosX:
            if (!number) return CellResult::Refused;
            // Typed values are in display units: dividing by the unit factor and undoing the
            // display convention gives the stored value. Example: with a length factor of 2, a
            // typed 12 becomes 6 before FromDisplayLong.
            edit.PosX = double(FromDisplayLong(s.ShipInfo, v / s.Units.Length()));
            break;
        case BaleColPosY:
            if (!number) return CellResult::Refused;
            edit.PosY = double(FromDisplayTrans(s.ShipInfo, v / s.Units.Length()));
            break;
        case BaleColWeight:
            if (!number) return CellResult::Refused;
            edit.Weight = double(v / s.Units.Weight());
            break;
        default: return CellResult::Refused;
    }
    return EditBaleItem(s, item, edit, s.Messages(), display_, Request).Accepted ? CellResult::Accepted
                                                                                          : CellResult::Refused;
}

// Bale edits skip GridCellEditable here, because ApplyBale checks editability itself after
// handling the new-item row.
CellResult LoadGridEditor::Apply(int group, int item, int column, std::string_view text) {
    KvState& s = cycle_.State();
    if (group == BaleGroup) return ApplyBale(item, column, text);
    if (!GridCellEditable(s, group, item, column)) return CellResult::Refused;
    if (group == CargoGroup) return ApplyCargo(item, column, text);
    CellResult r = CellResult::Refused;
    // Groups that are neither tank groups, cargo nor constant items stay Refused.
    if (TankGroupOf(group)) r = EditTankCell(s, group, item, column, text);
    else if (group == ConstantItemsGroup) r = EditConstantCell(s, item, column, text);
    if (r == CellResult::Accepted) cycle_.ItemEdited(group, item, Request);
    return r;
}

CellResult LoadGridEditor::EditCell(int group, int item, int column, std::string_view text) {
    const KvState& s = cycle_.State();
    // Snapshots use CellValueText, which gives full values rather than the grid's rounded text, so
    // an undo restores the exact value. s is a reference, so the second read sees the state after
    // Apply.
    const std::optional<std::string> before = CellValueText(s, group, item, column);
    const CellResult r = Apply(group, item, column, text);
    if (r != CellResult::Accepted) return r;
    const std::optional<std::string> after = CellValueText(s, group, item, column);
    // A cell without a value text on either side is applied but not recorded.
    if (before && after) history_.Record({GridOfGroup(group), {{group, item, column, *before, *after}}});
    return r;
}

bool LoadGridEditor::IsModeCell(int group, int item, int column) const {
    const KvState& s = cycle_.State();
    // In the tank grids only the FSM mode cell is a mode cell. In the cargo grid, a hold carrying
    // bale cargo has none; for any other hold the GHM mode cell counts, and the FSM mode cell only
    // for ballast.
    if (TankGroupOf(group)) return column == TankColSetFSM;
    if (group != CargoGroup || HoldCarriesBale(s, item)) return false;
    const auto& loads = s.LoadData.Loads[CargoGroup].Items;
    const bool ballast = item >= 0 && size_t(item) < loads.size() && loads[size_t(item)].CargoType == CargoEBallast;
    return column == CargoColSetGHM || (column == CargoColSetFSM && ballast);
}

CellResult LoadGridEditor::ApplyMode(int group, int item, int column, std::string_view text) {
    KvState& s = cycle_.State();
    loadinfo_rec* rec = LoadOf(s, group, item);
    // Refuses any other cell and an unknown mode text before anything changes.
    if (!rec || !IsModeCell(group, item, column)) return CellResult::Refused;
    const int mode = MomentModeFromText(text);
    if (mode < 0) return CellResult::Refused;
    rec->MomentMode = mode;
    UpdateTankItem(s, group, item);
    cycle_.ItemEdited(group, item, Request);
    return CellResult::Accepted;
}

bool LoadGridEditor::DoubleClickCell(int group, int item, int column) {
    KvState& s = cycle_.State();
    const loadinfo_rec* rec = LoadOf(s, group, item);
    TankResult* result = ResultOf(s, group, item);
    if (!rec || !result) return false;
    if (IsModeCell(group, item, column)) {
        // Both texts come from MomentModeText, so the recorded step replays through
        // MomentModeFromText in ApplyMode.
        const std::string before = MomentModeText(rec->MomentMode);
        const std::string next = MomentModeText(NextMomentMode(rec->MomentMode));
        if (ApplyMode(group, item, column, next) != CellResult::Accepted) return false;
        history_.Record({GridOfGroup(group), {{group, item, column, before, next}}});
        return true;
    }
    const bool cargo = group == CargoGroup;
    if (!cargo && !TankGroupOf(group)) return false;
    // A hold that carries bale cargo takes no input in its row.
    if (cargo && HoldCarriesBale(s, item)) return false;
    const bool onlineCell = cargo ? column == CargoColOnline : column == TankColOnline;
    if (!onlineCell) return false;
    const int sensor = result->SensorState;
    const int next = cargo ? NextCargoSensorState(sensor, s.OnlineMode) : NextTankSensorState(sensor, s.OnlineMode);
    // A step that gives back the same state changes nothing and runs no cycle.
    if (next == sensor) return false;
    // The sensor state lives in the calculation result, and this change is not recorded in the
    // history.
    result->SensorState = next;
    UpdateTankItem(s, group, item);
    cycle_.ItemRefreshed(group, item, Request);
    return true;
}

std::optional<CellChange> LoadGridEditor::Replay(int activeGroup, bool undo) {
    const InputGrid grid = GridOfGroup(activeGroup);
    const UndoStep* next = undo ? history_.NextUndo(grid) : history_.NextRedo(grid);
    if (!next) return std::nullopt;
    // The loop works on a copy; the stored step is only rewritten afterwards, through Undone or
    // Redone.
    const std::vector<CellChange> changes = next->Changes;
    size_t done = 0;
    std::optional<CellChange> last;
    // Example: with changes a, b, c, an undo applies c, then b, then a; if b is refused, done is 1
    // and only c moves to redo.
    for (size_t k = 0; k < changes.size(); ++k) {
        // Undo from the last change back, redo in the order of the changes.
        const CellChange& c = changes[undo ? changes.size() - 1 - k : k];
        const std::string& text = undo ? c.OldText : c.NewText;
        const CellResult r = IsModeCell(c.Group, c.Item, c.Column) ? ApplyMode(c.Group, c.Item, c.Column, text)
                                                                   : Apply(c.Group, c.Item, c.Column, text);
        // Stops at the first refusal, so the changes left behind stay one contiguous block for the
        // next try.
        if (r != CellResult::Accepted) break;
        ++done;
        last = c;
    }
    if (undo) history_.Undone(grid, done);
    else history_.Redone(grid, done);
    // The last change applied, so the window can show its cell; none when the first change was
    // refused.
    return last;
}

std::optional<CellChange> LoadGridEditor::Undo(int activeGroup) { return Replay(activeGroup, true); }
std::optional<CellChange> LoadGridEditor::Redo(int activeGroup) { return Replay(activeGroup, false); }

std::string LoadGridEditor::Copy(int group, const GridSelection& selection) const {
    return CopyCells(LoadGrid(cycle_.State(), group), selection);
}

GridSelection LoadGridEditor::SelectAll(int group) const { return SelectAllCells(LoadGrid(cycle_.State(), group)); }

int LoadGridEditor::Paste(int group, int row, int column, std::string_view text) {
    const KvState& s = cycle_.State();
    UndoStep step{GridOfGroup(group), {}};
    int accepted = 0;
    const auto cells = ClipboardCells(text);
    for (size_t r = 0; r < cells.size(); ++r) {
        // row is a grid row, so item = row - 1 + r. Example: two lines of two cells pasted at grid
        // row 3, column 5 reach items 2 and 3, columns 5 and 6.
        const int item = row + int(r) - 1;
        if (item < 0 || item >= GridItemCount(s, group)) continue;
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const int col = column + int(c);
            if (!GridCellEditable(s, group, item, col)) continue;
            const std::optional<std::string> before = CellValueText(s, group, item, col);
            // Each cell goes through the same Apply as typing, and a refused cell is skipped
            // without stopping the paste.
            if (Apply(group, item, col, cells[r][c]) != CellResult::Accepted) continue;
            ++accepted;
            const std::optional<std::string> after = CellValueText(s, group, item, col);
            if (before && after) step.Changes.push_back({group, item, col, *before, *after});
        }
    }
    // Record ignores a step with no changes, so a paste that changed nothing leaves the redo side
    // intact.
    history_.Record(std::move(step));
    return accepted;
}

CellResult LoadGridEditor::EditSelectedTanks(SelectedTanks& selection, int row, std::string_view text) {
    return EditSelectedTankCell(cycle_.State(), selection, row, text);
}

int LoadGridEditor::UpdateSelectedTanks(const SelectedTanks& selection) {
    KvState& s = cycle_.State();
    const int changed = ApplySelectedTanks(s, selection, HoldsCarryingBale(s));
    // The cycle is told only about the selection's group, and only when an item changed.
    if (changed > 0) cycle_.GroupsEdited(selection.Group, selection.Group, Request);
    return changed;
}

int LoadGridEditor::FillSelectedTanks(const SelectedTanks& selection, bool full) {
    KvState& s = cycle_.State();
    // The kv:: prefix calls the free function of the same name rather than this member.
    const int changed = kv::FillSelectedTanks(s, selection, full, HoldsCarryingBale(s));
    if (changed > 0) cycle_.GroupsEdited(selection.Group, selection.Group, Request);
    return changed;
}

}  // namespace kv
