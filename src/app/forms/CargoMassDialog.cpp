/*
 * Builds the cargo mass dialog's grid and chart. Each hold, or each pair of adjacent holds when
 * kind is 1, is judged against its allowable minimum and maximum at its draft. The selected row
 * also gets the limit curves and a mark at its current draft and mass. CargoMassCursorAt turns a
 * point inside the plot into draft and mass texts.
 */
#include "app/forms/CargoMassDialog.h"

#include "numerics/Formats.h"

namespace kv {

// In the dialog a hold's mass is its cargo items and the water under it;
// containers and the cargo compartments are not counted.
CargoMassDialogData CargoMassDialog(KvState& state, int kind, int selected) {
    CargoMassDialogData d;
    d.Caption = "Max and Min allowable mass of cargo";
    const int mode = kind == 1 ? 1 : 0;
    const int n = HoldCount(state);
    // Pairs give one row fewer: 4 holds give the rows 1&2, 2&3 and 3&4.
    const int rows = mode == 0 ? n : n - 1;
    const int cond = VoyageCondition(state);
    auto dialogMass = [&](int h) { return CargoItemMassInHold(state, h) + TankMassUnderHold(state, h); };
    auto rowDraft = [&](int h) {
        // A pair's draft is the mean of its two holds' drafts, and its mass is the sum of both.
        return mode == 0 ? HoldDraft(state, h) : (HoldDraft(state, h) + HoldDraft(state, h + 1)) / 2;
    };
    auto rowMass = [&](int h) { return mode == 0 ? dialogMass(h) : dialogMass(h) + dialogMass(h + 1); };

    std::vector<size_t> failed;
    for (int h = 0; h < rows; ++h) {
        const HoldMassJudgement j = JudgeHoldMass(state, h, mode, cond, rowMass(h));
        d.Grid.Cells.push_back({mode == 0 ? FormatC("NO. %d HOLD", h + 1) : FormatC("NO. %d&%d HOLD", h + 1, h + 2),
                                FormatFloat("0.00", j.Draft), FormatFloat("0.00", j.Min),
                                FormatFloat("0.000", j.Mass), FormatFloat("0.00", j.Max), j.Pass ? "OK" : "NO"});
        if (!j.Pass) failed.push_back(size_t(h));
    }
    for (size_t row : failed) d.Grid.SetRed(row, CargoMassJudge);

    // Without a valid selection, the dialog shows the grid with an empty chart.
    if (selected < 0 || selected >= rows) return d;
    ChartData& chart = d.Chart;
    chart.Captions.push_back(mode == 0 ? FormatC("NO. %d CARGO HOLD ALLOWABLE MASS", selected + 1)
                                       : FormatC("NO. %d & %d CARGO HOLD ALLOWABLE MASS", selected + 1, selected + 2));
    chart.Limits.resize(2);
    ChartSeries& maxCurve = chart.Limits[0];
    ChartSeries& minCurve = chart.Limits[1];
    maxCurve.Label = "Maximum";
    minCurve.Label = "Minimum";
    const auto& list = state.ShipInfo.ShipTables.CargoMassList;
    // When the ship tables have no entry for the row, the chart still gets its caption, the empty
    // limit curves and the mark.
    if (size_t(selected) < list.size()) {
        const cargomass_rec& rec = list[size_t(selected)];
        // The curves are picked by voyage condition from the single-hold or the two-hold table.
        const massminmaxinfo_rec& info = mode == 0 ? rec.OneHold[size_t(cond)] : rec.TwoHolds[size_t(cond)];
        for (const auto& p : info.MaxCurve) maxCurve.Points.push_back({double(p.Draft), double(p.Mass)});
        for (const auto& p : info.MinCurve) minCurve.Points.push_back({double(p.Draft), double(p.Mass)});
        if (!info.MaxCurve.empty())
            chart.Legend.push_back("Maximum cargo mass " + FormatFloat("0.0", info.MaxCurve.back().Mass) +
                                   " t at full draft");
    }
    const Extended draft = rowDraft(selected);
    const Extended mass = rowMass(selected);
    chart.Marks.push_back(
        {{double(draft), double(mass)}, "(" + FormatFloat("0.000", draft) + "," + FormatFloat("0.0", mass) + ")"});
    return d;
}

CargoMassCursor CargoMassCursorAt(const ChartPlotArea& plot, double px, double py) {
    // A point outside the plot gives empty texts.
    if (!plot.Contains(px, py)) return {};
    const TPoint2D v = plot.ValueAt(px, py);
    return {FormatFloat("0.000", v.X), FormatFloat("0.0", v.Y)};
}

}  // namespace kv
