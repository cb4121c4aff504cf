/*
 * Builds the ship information data from the current state. It produces two label/value lists, one
 * for particulars and one for calculated results, plus a weight grid of group totals, lightweight,
 * deadweight and displacement. Values are held in internal units and multiplied by the unit
 * factors only when formatted. Longitudinal, transverse, trim and heel values also pass through
 * the ship's display conventions. The deadweight row's centres are computed here from the group
 * rows and the tween deck panels.
 */
#include "app/forms/ShipInfoDialog.h"

#include "app/window/WindowFeatures.h"
#include "model/ShipConventions.h"
#include "numerics/Formats.h"

namespace kv {

namespace {

// Weight and centres of one row, internal units.
struct WeightRow {
    std::string Name;
    Extended W = 0, L = 0, T = 0, V = 0, Fsm = 0;
};

// Takes weight, centres and free surface moment straight from a tank summary.
WeightRow FromSummary(std::string name, const tanksummary_rec& s) {
    return {std::move(name), s.Weight, s.LCG, s.TCG, s.VCG, s.FSM};
}

}  // namespace

ShipInfoData ShipInfoDialog(const KvState& state) {
    const shipinfo_rec& ship = state.ShipInfo;
    const calcdata_rec& c = state.CalcData;
    // These factors convert internal length and weight to the displayed units; each shown number
    // is the internal one times its factor.
    const Extended lf = state.Units.Length(), wf = state.Units.Weight();
    const std::string& lu = state.Units.UnitNames[UnitLength];
    const std::string& wu = state.Units.UnitNames[UnitWeight];
    // 12.5 with a length factor of 1 and unit "m" gives "12.500 m".
    auto length = [&](Extended m) { return FormatFloat("0.000", m * lf) + " " + lu; };

    ShipInfoData d;
    d.Vessel = {
        {"Vessel Name :", ship.ShipName.str()},
        {"Hull No :", ship.HullNo.str()},
        {"LOA :", length(ship.LOA)},
        {"LBP :", length(ship.LBP)},
        {"Breadth :", length(ship.Breadth)},
        {"Depth :", length(ship.Depth)},
        {"Draft at F.Mark", length(c.MarkDraftFwd)},
        {"Draft at M.Mark", length(c.MarkDraftMid)},
        {"Draft at A.Mark", length(c.MarkDraftAft)},
    };
    d.Variables = {
        {"Draft at F.P", length(c.DraftFP)},
        {"Draft at M.S", length(c.DraftMean)},
        {"Draft at A.P", length(c.DraftAP)},
        {"Trim", length(ToDisplayTrim(ship, c.Trim))},
        {"Heel", FormatFloat("0.000", ToDisplayHeel(ship, c.Heel)) + " " + state.Units.UnitNames[UnitAngle]},
        {"Propeller Imm.", FormatFloat("0.000", c.PropImmersion) + " %"},
        {"KMT", length(c.KMT)},
        {"VCG", length(c.VCG)},
        {"GM", length(c.Stab.GMSolid)},
        {"GoM", length(c.Stab.GoM)},
        {"KGo Actual", length(c.VCG + c.Stab.FSC)},
        {"GGo", length(c.Stab.FSC)},
        {"Draft at LCF", length(c.DraftAtLCF)},
        {"LCB", length(ToDisplayLong(ship, c.LCB))},
        {"LCG", length(ToDisplayLong(ship, c.LCG))},
        {"MTC", FormatFloat("0.000", c.MTC * wf * lf) + " " + wu + "-" + lu},
        {"LCF", length(ToDisplayLong(ship, c.LCF))},
        {"TPC", FormatFloat("0.000", c.TPC * wf) + " " + wu},
    };

    std::vector<WeightRow> groups;
    // Summaries[0] is the container total, shown only with the containers option on. Summaries[1]
    // is bale cargo, and tank group g, from 1, is Summaries[g + 1].
    if (ship.OptionOn(OptionContainers)) groups.push_back(FromSummary("CONTAINER TOTAL", c.Summaries[0]));
    groups.push_back(FromSummary("BALE CARGO TOTAL", c.Summaries[1]));
    for (int g = 1; g < LoadGroupCount; ++g)
        groups.push_back(FromSummary(state.TankGroup.Groups[size_t(g)].GroupName.str() + " TOTAL", c.Summaries[size_t(g) + 1]));

    // The deadweight's centres are the moments of the deadweight rows (and of
    // the tween deck panels) over the deadweight; the lightship is not part of it.
    WeightRow dwt{"DEADWEIGHT", c.Deadweight};
    Extended ml = 0, mt = 0, mv = 0;
    // Each row adds its weight-times-centre moments and its free surface moment. Panels add only
    // longitudinal and vertical moments, so they do not move the transverse centre.
    for (const WeightRow& r : groups) {
        ml += r.W * r.L;
        mt += r.W * r.T;
        mv += r.W * r.V;
        dwt.Fsm += r.Fsm;
    }
    for (const panel_rec& p : state.PanelList) {
        ml += p.weight * p.lcg;
        mv += p.weight * p.vcg;
    }
    // Zero deadweight leaves the centres at 0 instead of dividing. For example, 100 at LCG 10 and
    // 300 at LCG 20 over a deadweight of 400 give LCG 17.5.
    if (c.Deadweight != 0) {
        dwt.L = ml / c.Deadweight;
        dwt.T = mt / c.Deadweight;
        dwt.V = mv / c.Deadweight;
    }

    GridData& grid = d.Grid;
    grid.FixedRows = 1;
    grid.ColWidths = {150, 50, 50, 50, 50, 50};
    grid.Cells.push_back({"GROUP NAME", "WEIGHT", "LCG", "TCG", "VCG", "FSM"});
    auto put = [&](const WeightRow& r) {
        grid.Cells.push_back({r.Name, FormatFloat("0.00", r.W * wf), FormatFloat("0.000", ToDisplayLong(ship, r.L) * lf),
                              FormatFloat("0.000", ToDisplayTrans(ship, r.T) * lf), FormatFloat("0.000", r.V * lf),
                              FormatFloat("0.00", r.Fsm * wf * lf)});
    };
    for (const WeightRow& r : groups) put(r);
    // Taken before the push, so it is the index of the blank row that follows the group rows.
    d.SeparatorRow = int(grid.Cells.size());
    grid.Cells.push_back(std::vector<std::string>(6));
    // Lightweight carries no free surface moment.
    put({"LIGHTWEIGHT", ship.LightWeight, ship.LightLCG, ship.LightTCG, ship.LightVCG, 0});
    put(dwt);
    put({"DISPLACEMENT", c.Displacement, c.LCG, c.TCG, c.VCG, c.TotalFSM});
    // Header cells are centred, names left-aligned and numbers right-aligned.
    for (size_t r = 0; r < grid.Cells.size(); ++r)
        for (size_t col = 0; col < grid.Cells[r].size(); ++col)
            grid.SetStyle(r, col).Align = r == 0 ? CellAlign::Center : col == 0 ? CellAlign::Left : CellAlign::Right;
    return d;
}

}  // namespace kv
