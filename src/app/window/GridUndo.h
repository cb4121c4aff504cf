// The undo and redo history of the input grids. Each grid keeps its own
// history (the cargo grid, and the tank grid that serves the tabs of groups
// 2 to 8), at most 100 steps deep; a step names the cells it changed by
// group, item and column with their texts before and after, so that an undo
// after a change of tab still finds the tank it belongs to.
//
// The history only keeps the steps; LoadGridEditor applies them through the
// same validation as a typed text.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The grid an edit was made in.
enum class InputGrid { Bale, Cargo, Tanks };
// The grid that shows a load group (0 to 8).
InputGrid GridOfGroup(int group);

// One cell changed by an edit: its texts as full values (no display
// rounding).
struct CellChange {
    int Group = 0;
    int Item = 0;
    int Column = 0;
    std::string OldText;
    std::string NewText;
    bool operator==(const CellChange&) const = default;
};

// What one user action changed (one typed cell, or every cell of a paste).
struct UndoStep {
    InputGrid Grid = InputGrid::Tanks;
    std::vector<CellChange> Changes;  // in the order they were made
};

class GridHistory {
public:
    static constexpr size_t MaxLevels = 100;

    // A new step: it becomes the next undo of its grid, the grid's redo
    // steps are dropped, and the oldest step goes beyond MaxLevels.
    void Record(UndoStep step);
    bool CanUndo(InputGrid grid) const { return !Of(grid).Undo.empty(); }
    bool CanRedo(InputGrid grid) const { return !Of(grid).Redo.empty(); }
    size_t UndoDepth(InputGrid grid) const { return Of(grid).Undo.size(); }

    // The step an undo (redo) would apply next, or none.
    const UndoStep* NextUndo(InputGrid grid) const;
    const UndoStep* NextRedo(InputGrid grid) const;
    // After an undo of the next undo step: the last `done` of its changes
    // were undone (all of them when the undo went through). Those move to
    // the redo side as one step; the others stay to be undone.
    void Undone(InputGrid grid, size_t done);
    // The same for a redo of the first `done` changes of the next redo step.
    void Redone(InputGrid grid, size_t done);
    // A new or opened condition: nothing to undo or redo.
    void Clear();

private:
    struct Stacks {
        std::deque<UndoStep> Undo;
        std::deque<UndoStep> Redo;
    };
    Stacks& Of(InputGrid grid);
    const Stacks& Of(InputGrid grid) const;
    static void Push(std::deque<UndoStep>& stack, UndoStep step);

    Stacks bale_, cargo_, tanks_;
};

}  // namespace kv
