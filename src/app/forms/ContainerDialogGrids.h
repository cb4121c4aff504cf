// The grids of the container and dangerous goods dialogs as the window's one
// grid view shows them: the containers' own grid records turned into view
// data (heading rows, colours, the cells that take input).
#pragma once

#include "containers/ContainerSearch.h"
#include "containers/Segregation.h"
#include "containers/SegregationTable.h"
#include "containers/TweenDeck.h"
#include "model/ViewData.h"

namespace kv {

// "IMDGConflict View": the two heading rows, then one row per conflicting entry.
GridData ConflictGridData(const ConflictGrid& grid);

// "IMDG Segregation": one heading row (the class columns), one row per class
// with its description and class label, each mark on its colour. Hidden
// classes keep their row and column (the view hides them by the grid's
// widths and heights).
GridData SegregationGridData(const SegregationGrid& grid);

// "Container List": the column headings, then one row per container; POD,
// Container ID, Weight, POL, Carrier and Remark take input.
// order, when not empty, gives the list rows in the order shown (see
// ContainerListOrder).
GridData ContainerListGridData(const ContainerListDialog& list, const std::vector<int>& order = {});
// The list's rows sorted by a column, ascending or descending: "No" and
// "Weight" as numbers, the others as texts; rows that compare equal keep
// the list's order. A column outside the list gives the list's order.
std::vector<int> ContainerListOrder(const ContainerListDialog& list, int column, bool ascending);
// The count panel: its heading row, then ON DECK, IN HOLD and TOTAL.
GridData ContainerCountGridData(const ContainerListDialog& list);

// "Tween Deck in Hold Setting": the six rows of the grid without heading
// rows; the fixed cells and occupied positions on their colours, positions
// the holds leave no room for greyed.
GridData TweenDeckGridData(const TweenDeckGrid& grid);

}  // namespace kv
