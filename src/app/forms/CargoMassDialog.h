// The "Max and Min allowable mass of cargo" dialog (TdlgCgoMass) without its
// window: the rows of the grid and the chart of the selected hold or pair.
#pragma once

#include <string>
#include <vector>

#include "calc/HoldMass.h"

namespace kv {

// One row of the dialog's grid.
struct CargoMassRow {
    std::string Name;   // "NO. %d HOLD" or "NO. %d&%d HOLD"
    std::string Draft, Min, Mass, Max, Judge;  // "0.00", "0.00", "0.000", "0.00", "OK"/"NO"
    bool Red = false;
};
struct CargoMassDialogData {
    std::string Caption;  // "Max and Min allowable mass of cargo"
    std::vector<CargoMassRow> Rows;
    // Chart of the selected hold or pair.
    std::string Title;
    std::vector<TPoint2D> MaxCurve, MinCurve;  // (draft, mass)
    std::string MaxText;                       // "Maximum cargo mass ... t at full draft"
    TPoint2D Current{};                        // (draft, mass)
    std::string CurrentLabel;                  // "(draft,mass)"
};
// kind 0 "One Hold", 1 "Two Adjacent Holds"; selected: the hold (or first hold of the pair).
CargoMassDialogData CargoMassDialog(KvState& state, int kind, int selected);

}  // namespace kv
