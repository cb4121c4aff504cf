/*
 * Keeps a separate pair of undo and redo deques for each of the three input grids, chosen by Of.
 * Record starts a new step. The editor first reads NextUndo or NextRedo, applies the changes
 * itself, then reports how many went through to Undone or Redone, which move those changes to the
 * other side.
 */
#include "app/window/GridUndo.h"

#include <algorithm>
#include <utility>

namespace kv {

// Groups 0 and 1 have grids of their own; every other number, out-of-range ones included, maps to
// the tank grid.
InputGrid GridOfGroup(int group) {
    if (group == 0) return InputGrid::Bale;
    if (group == 1) return InputGrid::Cargo;
    return InputGrid::Tanks;
}

GridHistory::Stacks& GridHistory::Of(InputGrid grid) {
    switch (grid) {
        case InputGrid::Bale: return bale_;
        case InputGrid::Cargo: return cargo_;
        default: return tanks_;
    }
}

// Reuses the non-const lookup, which only picks a member and changes nothing.
const GridHistory::Stacks& GridHistory::Of(InputGrid grid) const {
    return const_cast<GridHistory*>(this)->Of(grid);
}

// The oldest steps are dropped from the front, so at most MaxLevels remain.
void GridHistory::Push(std::deque<UndoStep>& stack, UndoStep step) {
    stack.push_back(std::move(step));
    while (stack.size() > MaxLevels) stack.pop_front();
}

void GridHistory::Record(UndoStep step) {
    if (step.Changes.empty()) return;
    Stacks& s = Of(step.Grid);
    s.Redo.clear();
    Push(s.Undo, std::move(step));
}

const UndoStep* GridHistory::NextUndo(InputGrid grid) const {
    const Stacks& s = Of(grid);
    return s.Undo.empty() ? nullptr : &s.Undo.back();
}

const UndoStep* GridHistory::NextRedo(InputGrid grid) const {
    const Stacks& s = Of(grid);
    return s.Redo.empty() ? nullptr : &s.Redo.back();
}

void GridHistory::Undone(InputGrid grid, size_t done) {
    Stacks& s = Of(grid);
    if (s.Undo.empty() || done == 0) return;
    UndoStep& step = s.Undo.back();
    // Example: for changes a, b, c, d with done 2, c and d move to redo as one step and a, b stay
    // as the next undo.
    done = std::min(done, step.Changes.size());
    // The last `done` changes were undone (from the last one back).
    UndoStep moved{step.Grid, {step.Changes.end() - long(done), step.Changes.end()}};
    step.Changes.resize(step.Changes.size() - done);
    if (step.Changes.empty()) s.Undo.pop_back();
    Push(s.Redo, std::move(moved));
}

void GridHistory::Redone(InputGrid grid, size_t done) {
    Stacks& s = Of(grid);
    if (s.Redo.empty() || done == 0) return;
    UndoStep& step = s.Redo.back();
    done = std::min(done, step.Changes.size());
    // The first `done` changes were made again (in their order).
    UndoStep moved{step.Grid, {step.Changes.begin(), step.Changes.begin() + long(done)}};
    // Example: for a redo step a, b, c, d with done 2, a and b move to undo and c, d stay; unlike
    // Record, this keeps the other redo steps.
    step.Changes.erase(step.Changes.begin(), step.Changes.begin() + long(done));
    if (step.Changes.empty()) s.Redo.pop_back();
    Push(s.Undo, std::move(moved));
}

void GridHistory::Clear() {
    bale_ = {};
    cargo_ = {};
    tanks_ = {};
}

}  // namespace kv
