// The "Max and Min allowable mass of cargo" dialog (TdlgCgoMass) without its
// window: the rows of the grid and the chart of the selected hold or pair.
#pragma once

#include <string>
#include <vector>

#include "app/window/ChartMapping.h"
#include "calc/HoldMass.h"
#include "model/ViewData.h"

namespace kv {

// Columns of the dialog's grid, one row per hold or pair: the name ("NO. %d
// HOLD" or "NO. %d&%d HOLD"), draft "0.00", minimum "0.00", mass "0.000",
// maximum "0.00" and the judgement "OK" or "NO" (red).
enum CargoMassColumn { CargoMassName, CargoMassDraft, CargoMassMin, CargoMassMass, CargoMassMax, CargoMassJudge };

struct CargoMassDialogData {
    std::string Caption;  // "Max and Min allowable mass of cargo"
    GridData Grid;
    // The chart of the selected hold or pair (empty without one): the title,
    // the maximum and minimum curves (draft, mass) as Limits, the text
    // "Maximum cargo mass ... t at full draft" as legend and the current
    // (draft, mass) marked "(draft,mass)".
    ChartData Chart;
};
// kind 0 "One Hold", 1 "Two Adjacent Holds"; selected: the hold (or first hold of the pair).
CargoMassDialogData CargoMassDialog(KvState& state, int kind, int selected);

// The chart's read-out of the point under the mouse (pnlCurDraft,
// pnlCurWeight): the draft "0.000" and the mass "0.0" at that pixel of the
// plot area; empty texts where the mouse is off the plot area.
struct CargoMassCursor {
    std::string Draft, Weight;
};
CargoMassCursor CargoMassCursorAt(const ChartPlotArea& plot, double px, double py);

}  // namespace kv
