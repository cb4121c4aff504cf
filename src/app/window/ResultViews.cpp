/*
 * Turns stability results into view data: one template builds both criteria tables from a heading,
 * column widths and criteria records, and the chart converter copies each stability chart line
 * into a chart series over a value range fixed from 0.
 */
#include "app/window/ResultViews.h"

#include <set>

#include "app/window/WindowColors.h"
#include "base/Text.h"
#include "calc/Grain.h"
#include "calc/StabilityTables.h"

namespace kv {

namespace {

// A criteria table: the heading row, then one row per shown criterion with
// its ACTUAL and JUDGE cells red and its JUDGE cell on red where it fails,
// on green where it passes.
template <class Header, class Widths>
GridData CriteriaRows(const Header& header, const Widths& widths, const std::vector<stabcriterion_rec>& rows) {
    GridData g;
    g.FixedRows = 1;
    g.Cells.emplace_back(header.begin(), header.end());
    g.ColWidths.assign(widths.begin(), widths.end());
    for (const stabcriterion_rec& r : rows) {
        // Criteria whose Shown flag is off get no row, so grid rows need not match positions in
        // the record list.
        if (!r.Shown) continue;
        g.Cells.push_back({Trimmed(r.Name), r.Actual, r.Sign, r.Allow, r.Unit, r.Judge});
        const size_t row = g.Cells.size() - 1;
        for (size_t c : {1u, 3u}) g.SetStyle(row, c).Align = CellAlign::Right;
        g.SetStyle(row, 2).Align = CellAlign::Center;
        CellStyle& judge = g.SetStyle(row, 5);
        judge.Align = CellAlign::Center;
        if (r.Red) {
            g.SetRed(row, 1);
            g.SetRed(row, 5);
            judge.Color = ColorRed;
            judge.TextColor = ColorYellow;
        } else if (r.Judge == "OK") {
            judge.Color = ColorGreen;
            judge.TextColor = ColorWhite;
        }
    }
    return g;
}

}  // namespace

GridData CriteriaGrid(const KvState& state) {
    // The same table form as the grain one, filled from the stability criteria, with
    // CriteriaColumnWidths given 400.
    return CriteriaRows(CriteriaHeader(), CriteriaColumnWidths(400), state.Calc.StabilityCriteria);
}

GridData GrainCriteriaGrid(const KvState& state) {
    return CriteriaRows(GrainGridHeader(), GrainGridColumnWidths(), state.CalcData.Grain.Rows);
}

ChartData StabilityChartView(const StabilityChartData& chart) {
    ChartData c;
    // Captions are in the order value axis title, then angle axis title.
    c.Captions = {chart.YTitle, chart.XTitle};
    c.PanelTitles = {chart.YTitle};
    c.FixedRange = true;
    c.YMin = 0;
    c.YMax = chart.YMax;
    c.Ticks = chart.AngleTicks;
    std::set<std::string> named;
    for (const StabilityChartLine& line : chart.Lines) {
        ChartSeries s;
        // set::insert reports whether the name is new, so of two parts both named "GZ" the first
        // is labelled "GZ" and the second gets an empty label.
        s.Label = named.insert(line.Name).second ? line.Name : std::string();
        s.Points = line.Points;
        s.Color = line.Color;
        c.Curves.push_back(std::move(s));
    }
    return c;
}

}  // namespace kv
