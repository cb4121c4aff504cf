// The stability page's views as the window's one grid and one chart view
// show them: the criteria table as grid data, the stability chart as chart
// data.
#pragma once

#include "app/window/StabilityChart.h"
#include "model/ViewData.h"
#include "model/kvGlobal.h"

namespace kv {

// grdStability: the heading row and every shown criteria row of the last
// calculation ("2008 IS CODE CRITERIA", "ACTUAL", sign, "ALLOW", "UNIT",
// "JUDGE"); a failing row has its ACTUAL and JUDGE cells red and its JUDGE
// cell on a red background, a passing JUDGE cell is on green.
GridData CriteriaGrid(const KvState& state);
// grdGrain: the grain criteria of the last calculation in the same form
// ("MSC23. (59) (IGC). CRITERIA", ...).
GridData GrainCriteriaGrid(const KvState& state);

// The stability chart as chart data: one panel titled with the value axis
// title, the value axis fixed from 0 to the chart's YMax, the angle ticks,
// each line in its colour (a line cut into parts is labelled once), the
// captions the value and angle axis titles.
ChartData StabilityChartView(const StabilityChartData& chart);

}  // namespace kv
