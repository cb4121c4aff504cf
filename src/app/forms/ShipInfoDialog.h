// The ship information dialog ("Vessel's Informations", TdlgShipInfo) without
// its window: the particulars, the current results and the weight groups of
// the condition, rebuilt each time the dialog becomes active. It only shows.
#pragma once

#include <string>
#include <vector>

#include "calc/Auxiliary.h"
#include "model/ViewData.h"
#include "model/kvGlobal.h"

namespace kv {

inline constexpr const char* ShipInfoCaption = "Vessel's Informations";

// Columns of the "Displacement" grid.
enum ShipInfoColumn { ShipInfoName, ShipInfoWeight, ShipInfoLCG, ShipInfoTCG, ShipInfoVCG, ShipInfoFSM };

struct ShipInfoData {
    std::vector<AuxPanel> Vessel;     // group "Vessel Information"
    std::vector<AuxPanel> Variables;  // group "Variables"
    // Group "Displacement": a heading row, the group rows, a separator row
    // (empty cells, drawn 2 pixels high), "LIGHTWEIGHT", "DEADWEIGHT" and
    // "DISPLACEMENT".
    GridData Grid;
    int SeparatorRow = -1;
};

ShipInfoData ShipInfoDialog(const KvState& state);

}  // namespace kv
