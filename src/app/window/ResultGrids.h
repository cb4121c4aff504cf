// The result grids of the stability page that no producer of the
// calculation returns as view data yet: the criteria table.
#pragma once

#include "model/ViewData.h"
#include "model/kvGlobal.h"

namespace kv {

// grdStability: the heading row and every shown criteria row of the last
// calculation ("2008 IS CODE CRITERIA", "ACTUAL", sign, "ALLOW", "UNIT",
// "JUDGE"); a failing row has its ACTUAL and JUDGE cells red and its JUDGE
// cell on a red background, a passing JUDGE cell is on green.
GridData CriteriaGrid(const KvState& state);

}  // namespace kv
